#include "platform/ui/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pm::ui {

bool installQtTranslations(const std::string& language) {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString code = QString::fromStdString(language);
    // "qt" gathers the catalogues of every Qt module; "qtbase" alone is the
    // widgets' part when the gathering file is missing.
    for (const char* catalogue : {"qt", "qtbase"}) {
        auto* translator = new QTranslator(app);
        if (translator->load(QLatin1String(catalogue) + QLatin1Char('_') + code, folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace pm::ui
