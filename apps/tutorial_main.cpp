// The beginners' course: finds its data folders, reads its settings and the
// pupil's progress, and opens its 640x480 page. "tutorial --check FILE..."
// checks lesson scripts instead and "tutorial --help" says how to call it;
// neither opens a window.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/core/keystate.h"
#include "platform/core/paths.h"
#include "platform/core/texttable.h"
#include "platform/fs/datafilesearch.h"
#include "platform/profile/profilefile.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messagebox.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessonchecker.h"
#include "tutorial/spritestep.h"
#include "tutorial/tmainwindow.h"
#include "tutorial/tutorialsettings.h"

namespace {

constexpr int kTextRows = 400;
// Rows of the tutorial's table: the help text; the words to a pupil who
// gave no name.
constexpr int kHelpRow = 232, kNoNameRow = 213;

// The data roots: the install folder that pmtut.env names when it exists,
// else the one beside the program. The start folder joins them unless Shift
// was held at start, when the tutorial's own settings alone say where to look.
void GetDirectories(const TutorialSettings& settings, bool shiftHeld) {
    pm::DataRoots& roots = pm::dataRoots();
    roots.install = pm::installRoot();
    const std::string configured = pm::resolveNoCase(pm::toSlashes(settings.diskDirectory));
    if (!configured.empty() && QDir(QString::fromStdString(configured)).exists()) roots.install = configured;
    if (!shiftHeld) roots.start = pm::startDir();
    roots.mbox = pm::userDataDir() + "/mbox";
}

pm::TextTable loadTexts() {
    std::string tablePath;
    ChercheLeFichier("texts-tutorial.tsv", tablePath);
    auto table = pm::TextTable::load(tablePath, kTextRows);
    return table.ok() ? std::move(table.value()) : pm::TextTable(kTextRows);
}

// The commands that open no window: "--help", and "--check FILE..." for
// the writers of lessons.
int commandLine(int argc, char** argv) {
    TutorialSettings settings;
    settings.ChargePreferences(pm::configDir() + "/" + TUTprofile, 24, SpriteStepFor(586));
    GetDirectories(settings, false);
    const pm::TextTable texts = loadTexts();
    const std::vector<std::string> files(argv + 2, argv + argc);
    if (std::strcmp(argv[1], "--check") != 0 || files.empty()) {
        const bool asked = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        (asked ? std::cout : std::cerr) << texts.text(kHelpRow, pm::LANG_POLISH) << '\n';
        return asked ? 0 : 2;
    }
    return CheckLessons(files, texts, std::cout) == 0 ? 0 : 1;
}

// Qt's own texts (the buttons of boxes and dialogs) in Polish.
void loadQtTranslations(QApplication& app) {
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

} // namespace

int main(int argc, char** argv) {
    // Qt's own options have one dash ("-platform"); the tutorial's have two.
    if (argc >= 2 && (std::strncmp(argv[1], "--", 2) == 0 || std::strcmp(argv[1], "-h") == 0))
        return commandLine(argc, argv);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.corvane.pellomar2.tutorial"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString::fromStdString(pm::installRoot() + "/icons/pellomar2-tutorial-" +
                                            std::to_string(size) + ".png"));
    QApplication::setWindowIcon(icon);
    loadQtTranslations(app);
    pm::ui::installKeyboardState();
    const bool shiftAtStart = pm::isKeyDown(pm::Key::Shift);
    const std::string settingsFile = pm::configDir() + "/" + TUTprofile;

    TutorialSettings settings;
    TutorialStart start;
    start.modeSwitching = !shiftAtStart;
    settings.ChargePreferences(settingsFile, start.colourDepth, SetVitesse());
    GetDirectories(settings, shiftAtStart);

    pm::TextTable texts = loadTexts();
    ChargeBaseCommentaire(pm::LANG_POLISH);

    int result = 0;
    {
        TMainWindow window(std::move(texts), settings, settingsFile, start);
        if (settings.fullScreen && start.modeSwitching)
            window.showFullScreen();
        else
            window.show();
        // The pupil's name, asked over the window; the prompt is wide enough
        // for its title.
        QInputDialog prompt(&window);
        prompt.setWindowTitle(window.message(10));
        prompt.setLabelText(window.message(6));
        prompt.setTextValue(QString::fromStdString(settings.lastPlayer));
        prompt.resize(340, prompt.sizeHint().height());
        QApplication::processEvents();
        prompt.move(window.frameGeometry().center() - QPoint(prompt.width() / 2, prompt.height() / 2));
        const bool confirmed = prompt.exec() == QDialog::Accepted;
        settings.choosePupil(settingsFile, confirmed, prompt.textValue().trimmed().toStdString());
        if (!confirmed)
            pm::ui::messageBox(&window, window.message(kNoNameRow).toStdString(),
                               window.message(10).toStdString(), pm::ui::BOX_ICON_INFO);
        window.update();
        result = app.exec();
    }
    // The launcher of the product follows, unless Shift is held at the close.
    if (!pm::isKeyDown(pm::Key::Shift)) {
        const std::string launcher = pm::siblingProgram("menu");
        if (!launcher.empty()) pm::ui::startProgram(launcher);
    }
    QThread::msleep(1000);
    return result;
}
