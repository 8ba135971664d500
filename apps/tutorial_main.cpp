// The beginners' course: finds its data folders, reads its settings and the
// pupil's progress, and opens its 640x480 page.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QInputDialog>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/texttable.h"
#include "platform/fs/datafilesearch.h"
#include "platform/profile/profilefile.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessonchecker.h"
#include "tutorial/tmainwindow.h"
#include "tutorial/tutorialsettings.h"

namespace {

constexpr int kTextRows = 100;
constexpr int kDefaultSpeed = 4;

// The data roots: the install folder that pmtut.env names when it exists,
// else the one beside the program; the start folder; the game's media root.
void GetDirectories(const TutorialSettings& settings) {
    pm::DataRoots& roots = pm::dataRoots();
    roots.install = pm::installRoot();
    const std::string configured = pm::resolveNoCase(pm::toSlashes(settings.diskDirectory));
    if (!configured.empty() && QDir(QString::fromStdString(configured)).exists())
        roots.install = configured;
    roots.start = pm::startDir();
    roots.mbox = pm::userDataDir() + "/mbox";
}

// "tutorial --check FILE...": the lesson checker, with no window.
int checkLessons(int argc, char** argv) {
    TutorialSettings settings;
    settings.ChargePreferences(pm::configDir() + "/" + TUTprofile, 24, kDefaultSpeed);
    GetDirectories(settings);
    const std::vector<std::string> files(argv + 2, argv + argc);
    if (files.empty()) {
        std::cerr << "usage: tutorial --check FILE...\n";
        return 2;
    }
    return CheckLessons(files, std::cout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0)
        return checkLessons(argc, argv);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.corvane.pellomar2.tutorial"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString::fromStdString(pm::installRoot() + "/icons/pellomar2-tutorial-" + std::to_string(size) + ".png"));
    QApplication::setWindowIcon(icon);
    const std::string settingsFile = pm::configDir() + "/" + TUTprofile;

    TutorialSettings settings;
    settings.ChargePreferences(settingsFile, 24, kDefaultSpeed);
    GetDirectories(settings);

    std::string tablePath;
    ChercheLeFichier("texts-tutorial.tsv", tablePath);
    auto table = pm::TextTable::load(tablePath, kTextRows);
    pm::TextTable texts = table.ok() ? std::move(table.value()) : pm::TextTable(kTextRows);
    ChargeBaseCommentaire(pm::LANG_POLISH);

    TMainWindow window(std::move(texts), settings, settingsFile);
    if (settings.fullScreen)
        window.showFullScreen();
    else
        window.show();
    bool confirmed = false;
    const QString name = QInputDialog::getText(&window, window.message(10), window.message(6), QLineEdit::Normal,
                                               QString::fromStdString(settings.lastPlayer), &confirmed);
    settings.choosePupil(settingsFile, confirmed, name.toStdString());
    return app.exec();
}
