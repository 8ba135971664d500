// Printing a game as the File > Print commands do, into one PDF file: the
// diagram sheets of every position after a move, the move list and the PGN
// text, then the number of pages and the time it took.
#include "bench/benchcommands.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/print/deviceprintjob.h"
#include "shell/board2dlink.h"
#include "shell/gamefiledialogs.h"
#include "shell/gamemodelworkspace.h"
#include "shell/mainframe.h"
#include "shell/menulayout.h"
#include "shell/modellinks.h"
#include "shell/printhooks.h"
#include "shell/qthostservices.h"
#include "shell/shellhosts.h"
#include "shell/texts.h"

namespace pmbench {

namespace {

// The three documents of the commands as one: the first starts the file,
// the others go on in it, and the file is written when all are done.
class OneDocument : public pm::print::PrintJob {
public:
    // Both references must outlive this object. Each print command gets its own OneDocument, so
    // the flag in runPrint is what tells a later command that the file has already been started.
    OneDocument(pm::print::DevicePrintJob& job, bool& started) : job_(job), started_(started) {}
    int width() const override { return job_.width(); }
    int height() const override { return job_.height(); }
    int colorDepth() const override { return job_.colorDepth(); }
    int startDoc(const std::string& name) override {
        // A second or third document gets 1 here without reaching the job, so its pages follow
        // those already in the file. If the job's own startDoc fails, the flag stays false and the
        // next document tries again.
        if (started_) return 1;
        started_ = job_.startDoc(name) > 0;
        return started_ ? 1 : 0;
    }
    int startPage() override { return job_.startPage(); }
    int endPage() override { return job_.endPage(); }
    // Reports success but leaves the file open, since ending the job here would close it after the
    // first of the three documents. runPrint ends the real job once, after the last command.
    int endDoc() override { return 1; }
    int abortDoc() override { return job_.abortDoc(); }
    void drawText(const std::string& t, const QRect& box, int h, QColor c, bool centre, bool fit,
                  int offset) override {
        job_.drawText(t, box, h, c, centre, fit, offset);
    }
    void drawImage(const QRect& target, const QImage& image) override { job_.drawImage(target, image); }
    QSize textExtent(const std::string& t, int h) const override { return job_.textExtent(t, h); }

private:
    pm::print::DevicePrintJob& job_;
    bool& started_;
};

// QApplication keeps references to argc and argv for its whole life, so all three are static like
// the application itself, which is built on the first call.
QApplication& application() {
    static int argc = 1;
    static char name[] = "pmbench";
    static char* argv[] = {name, nullptr};
    // Qt reads this variable while the application is constructed, so it has to be set first. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

} // namespace

// Returns 2 for unusable arguments, 1 when a step of the setup or the writing of the file fails,
// and 0 once the file is written.
int runPrint(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pmbench print GAME.pgn OUT.pdf [--diagrams N]\n");
        return 2;
    }
    int perPage = 6;
    // Starts after the two paths. The last --diagrams wins, one without a value leaves 6 in place,
    // and text that is no number becomes 0, which the check below refuses.
    for (size_t i = 2; i + 1 < args.size(); ++i)
        if (args[i] == "--diagrams") perPage = std::atoi(args[i + 1].c_str());
    if (perPage != 2 && perPage != 6 && perPage != 12 && perPage != 20 && perPage != 30) {
        std::fprintf(stderr, "pmbench print: --diagrams takes 2, 6, 12, 20 or 30\n");
        return 2;
    }
    // The user's own settings and games stay untouched.
    QTemporaryDir home;
    // Set before the application and the hosts exist, so that whatever they look up under these
    // paths comes from the temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    application();
    // Both loads have run before the loop looks at the first result, because the list is built
    // first. The first failure is the one printed.
    for (auto r : {pm::loadGameTexts(), pm::loadMenuLayout()})
        if (!r.ok()) {
            std::fprintf(stderr, "pmbench print: %s\n", r.error().c_str());
            return 1;
        }
    pm::installQtHostServices();
    pm::installShellHosts();
    pm::installBoard2DLink();
    pm::installModelLinks();
    GetDirectories();
    Controleur();

    pm::GameModelWorkspace workspace;
    auto* frame = new CMainFrame(&workspace);
    frame->NewBoard2D("", "", 1);
    if (!HasCurrentGame() || !IsBoard2D(g_current2D)) {
        std::fprintf(stderr, "pmbench print: no board could be opened\n");
        return 1;
    }
    CPgnReader reader;
    if (auto opened = reader.Open(args[0]); !opened.ok()) {
        std::fprintf(stderr, "pmbench print: %s\n", opened.error().c_str());
        return 1;
    }
    reader.FirstPage();
    const auto loaded =
        LoadPgnGame(reader, 1, g_currentGame, args[0], [](const std::string&) { return true; });
    if (!loaded.ok()) {
        std::fprintf(stderr, "pmbench print: %s\n", loaded.error().c_str());
        return 1;
    }
    CPartie& game = *g_games[g_currentGame];
    // The game has to stand at its end before plies is computed below, since that count is taken
    // from the current position.
    game.GoToEnd(0, 1);

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QDir::current().absoluteFilePath(QString::fromStdString(args[1])));
    pm::print::DevicePrintJob file(std::move(printer));
    pm::PrintHooks& hooks = pm::printHooks();
    // DemiCoupCourant is the index of the last move made, counted from 0: 39 gives 40 plies, and
    // -1, before any move, gives 0.
    const int plies = game.position.DemiCoupCourant + 1;
    // Answers in place of the options dialog: 40 plies give 1 and 40, a game without moves gives 0
    // and 0. The values are captured by copy because the hook stays installed.
    hooks.options = [perPage, plies](QWidget*, pm::PrintOptions& o, const pm::PrintHooks::Preview&) {
        o = pm::PrintOptions{plies > 0 ? 1 : 0, plies, perPage, 0};
    };
    bool started = false;
    // Each call makes a new wrapper around the same file and flag. Both are locals captured by
    // reference, so the hook is valid only while runPrint runs.
    hooks.printer = [&file, &started](QWidget*) { return std::make_unique<OneDocument>(file, started); };
    pm::gameFileDialogs().pgnHeader = [](PgnHeader&, PgnTagOptions&, int) { return true; };

    const auto start = std::chrono::steady_clock::now();
    for (int command : {ID_PRINT_BOARD_2D, ID_PRINT_MOVE_LIST, ID_PRINT_PGN_MOVE_LIST})
        frame->commands().dispatch(command);
    // Called on the job itself, not on a wrapper, whose endDoc does nothing. It lies inside the
    // timed span, so print_seconds includes finishing the file.
    const bool written = file.endDoc() > 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report("pages", static_cast<double>(file.record()->pages.size()));
    report("print_seconds", seconds);
    frame->closePauseMs = 0;
    delete frame;
    return written ? 0 : 1;
}

} // namespace pmbench
