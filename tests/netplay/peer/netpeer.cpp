// The whole game program driven line by line from its standard input, for
// the test that plays one network game between two of them. Every dialog is
// answered by a robot that works the real widgets, as a person would: the
// players dialog, the session wizard, the file dialog, the number prompts
// and the message boxes, whose texts it keeps for the test to read.
//
// Commands (one a line; each answered with one line "ok ..." or "err ..."):
//   humans                          the players dialog makes both sides human
//   network host|join white|black   the players dialog makes that side the
//                                   network player, the wizard hosts or joins
//   state                           the first game: FEN, turn flags, clock
//   move e2e4                       a move dragged on the game's 2D board
//   command ID [NUMBER] [shift]     a main frame command, a number for its
//                                   prompt, Shift held while it runs
//   chat TEXT | peertext            type into the Net window | what it shows
//   sound NAME | file PATH          send a sound or a file from the Net window
//   log                             boxes shown and sounds played so far
//   quit
#include "board2d/cechiquierwindow.h"
#include "gamefiles/fengame.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netdialog.h"
#include "netplay/netwindow.h"
#include "netplay/sessionwizard.h"
#include "netplay/wizardpages.h"
#include "platform/core/keystate.h"
#include "platform/play/playsession.h"
#include "shell/chessapp.h"
#include "shell/mainframe.h"
#include "shell/numberdialog.h"
#include "shell/playersdialog.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

struct Robot {
    // What the dialogs of the running command are answered with.
    int networkSide = -1; // the side the players dialog makes the network player
    bool hosting = true;
    std::string playerName;
    std::string file;
    int number = 1;
    int joinTries = 0;
    std::vector<std::string> log;
    bool acting = false;
    // The players commands answer once their last dialog has closed: the
    // command itself may go on for the program's life (it can start the
    // engine's permanent analysis, which runs until something stops it).
    bool pending = false, lastDialogSeen = false, wantsWizard = false;
};

Robot g_robot;

void reply(const std::string& line) {
    std::string out = line;
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    std::fputs((out + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void answerWizard(CSessionWizard* w) {
    switch (w->currentId()) {
    case PAGE_PROVIDER: w->next(); break;
    case PAGE_JOIN_OR_HOST: {
        auto* page = static_cast<JoinOrHostPage*>(w->page(PAGE_JOIN_OR_HOST));
        (g_robot.hosting ? page->hostButton() : page->joinButton())->setChecked(true);
        w->next();
        break;
    }
    case PAGE_HOST: {
        auto* page = static_cast<HostSessionPage*>(w->page(PAGE_HOST));
        page->sessionName()->setText(QStringLiteral("Wieczór"));
        page->playerName()->setText(QString::fromStdString(g_robot.playerName));
        w->button(QWizard::FinishButton)->click();
        break;
    }
    case PAGE_JOIN: {
        auto* page = static_cast<JoinSessionPage*>(w->page(PAGE_JOIN));
        if (page->tree()->topLevelItemCount() == 0) {
            // Not found yet: the page searches again when it is entered again.
            if (++g_robot.joinTries > 20) return w->reject();
            w->back();
            w->next();
            return;
        }
        g_robot.log.push_back("session " + page->tree()->topLevelItem(0)->text(0).toStdString());
        page->playerName()->setText(QString::fromStdString(g_robot.playerName));
        page->tree()->setCurrentItem(page->tree()->topLevelItem(0));
        w->button(QWizard::FinishButton)->click();
        break;
    }
    default: break;
    }
}

std::string playersResult() {
    if (!g_robot.wantsWizard) return "ok";
    return IsGame(1) && g_games[1]->ownPlayerCreated ? "ok" : "err no session";
}

// One look at the modal dialog in front, as a person would take it.
void robotTurn() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && g_robot.pending && g_robot.lastDialogSeen) {
        g_robot.pending = false;
        reply(playersResult());
    }
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Boxes are closed even while another answer is being given.
        g_robot.log.push_back("box " + box->text().toStdString());
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->button(QMessageBox::Ok))->click();
        return;
    }
    if (g_robot.acting) return;
    g_robot.acting = true;
    if (auto* players = dynamic_cast<CPlayersDialog*>(modal)) {
        for (int side : {0, 1}) players->button(side, side == g_robot.networkSide ? PT_NETWORK : PT_HUMAN)->click();
        if (!g_robot.wantsWizard) g_robot.lastDialogSeen = true;
        players->accept();
    } else if (auto* wizard = dynamic_cast<CSessionWizard*>(modal)) {
        g_robot.lastDialogSeen = true;
        answerWizard(wizard);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        const QString path = QString::fromStdString(g_robot.file);
        files->selectFile(path);
        // The dialog leaves its name field alone while that field has the
        // focus, as it soon does once the dialog is up: the name is typed in.
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
        QMetaObject::invokeMethod(files, "accept");
    } else if (auto* numbers = dynamic_cast<CNumberDialog*>(modal)) {
        numbers->field()->setText(QString::number(g_robot.number));
        numbers->accept();
    }
    g_robot.acting = false;
}

CEchiquierWindow* boardOf(int game) {
    for (int i = 0; i < kBoardSlots; ++i)
        if (auto* w = dynamic_cast<CEchiquierWindow*>(g_boards2D[i]); w && w->gameNumber() == game) return w;
    return nullptr;
}

// The middle of a square in the window's own coordinates, found the way a
// person finds it: by where the window says the square is.
bool squarePoint(CEchiquierWindow& w, int file, int rank, QPoint& out) {
    long x = 0, y = 0, n = 0;
    for (int py = 0; py < w.height(); py += 2)
        for (int px = 0; px < w.width(); px += 2) {
            int f = -1, r = -1;
            if (w.SquareFromPoint(QPoint(px, py), f, r) && f == file && r == rank) {
                x += px;
                y += py;
                ++n;
            }
        }
    if (!n) return false;
    out = QPoint(int(x / n), int(y / n));
    return true;
}

std::string state() {
    CPartie* g = IsGame(1) ? g_games[1] : nullptr;
    if (!g) return "err no game";
    std::string fen;
    WriteFen(fen, 1, 0);
    g->clock.UpdateElapsed();
    std::ostringstream s;
    s << "ok fen=" << fen << " plies=" << g->position.DemiCoupCourant + 1 << " may=" << g->userMayMove
      << " turn=" << g->networkTurn << " connected=" << g->peerConnected << " types=" << int(g->playerType[0])
      << int(g->playerType[1]) << " clock=" << g->clock.runningSide << " times=" << g->clock.GetTime(0) << "/"
      << g->clock.GetTime(1) << " network=" << g_networkGame << " names=" << g->header.White << "|"
      << g->header.Black;
    return s.str();
}

CNetDialog* netWindow() {
    if (!CNetDialog::instance()) g_mainFrame->commands().dispatch(40221);
    return CNetDialog::instance();
}

// The answer to a command line; none while the answer is still to come.
std::optional<std::string> run(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "network" || verb == "humans") {
        g_robot.wantsWizard = verb == "network";
        g_robot.networkSide = -1;
        if (g_robot.wantsWizard) {
            std::string how, side;
            in >> how >> side >> g_robot.playerName;
            g_robot.hosting = how == "host";
            g_robot.networkSide = side == "black" ? 1 : 0;
        }
        g_robot.joinTries = 0;
        g_robot.pending = true;
        g_robot.lastDialogSeen = false;
        g_mainFrame->commands().dispatch(ID_PLAYERS);
        if (!g_robot.pending) return std::nullopt;
        g_robot.pending = false;
        return playersResult();
    }
    if (verb == "state") return state();
    if (verb == "move") {
        std::string m;
        in >> m;
        CEchiquierWindow* w = boardOf(1);
        QPoint from, to;
        if (!w || m.size() < 4 || !squarePoint(*w, m[0] - 'a', m[1] - '1', from) ||
            !squarePoint(*w, m[2] - 'a', m[3] - '1', to))
            return "err no square";
        w->OnLButtonDown(from);
        w->OnMouseMove((from + to) / 2);
        w->OnMouseMove(to);
        w->OnLButtonUp(to);
        return "ok";
    }
    if (verb == "command") {
        int id = 0;
        std::string shift;
        in >> id >> g_robot.number >> shift;
        pm::setKeyStateProvider([held = shift == "shift"](pm::Key k) { return held && k == pm::Key::Shift; });
        g_mainFrame->commands().dispatch(id);
        pm::setKeyStateProvider({});
        return "ok";
    }
    if (verb == "chat") {
        std::string text;
        std::getline(in >> std::ws, text);
        netWindow()->input()->setPlainText(QString::fromStdString(text));
        return "ok";
    }
    if (verb == "peertext") {
        CNetDialog* w = CNetDialog::instance();
        return "ok " + (w ? w->peerText()->toPlainText().toStdString() : std::string());
    }
    if (verb == "sound") {
        std::string name;
        in >> name;
        CNetDialog* w = netWindow();
        const auto items = w->sounds()->findItems(QString::fromStdString(name), Qt::MatchFixedString);
        if (items.isEmpty()) return "err no sound";
        w->sounds()->setCurrentItem(items.front());
        if (!w->sendSoundButton()->isEnabled()) return "err greyed";
        w->sendSoundButton()->click();
        return "ok";
    }
    if (verb == "file") {
        in >> g_robot.file;
        CNetDialog* w = netWindow();
        if (!w->sendFileButton()->isEnabled()) return "err greyed";
        w->sendFileButton()->click();
        return "ok";
    }
    if (verb == "log") {
        std::string all;
        for (const std::string& l : g_robot.log) all += l + " | ";
        return "ok " + all;
    }
    if (verb == "quit") {
        g_mainFrame->close();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return "ok";
    }
    return "err unknown command";
}

} // namespace

int main(int argc, char** argv) {
    CChessApp app(argc, argv);
    // Sessions are searched on a port of the test's choosing, on this machine only.
    auto& o = pm::play::playOptions();
    o.searchPort = static_cast<uint16_t>(qEnvironmentVariableIntValue("PM_SEARCH_PORT"));
    o.searchTargets = {QHostAddress(QHostAddress::LocalHost)};
    o.listenAddress = QHostAddress(QHostAddress::LocalHost);
    o.defaultSearchMs = 300;
    QTimer robot;
    QObject::connect(&robot, &QTimer::timeout, &robot, robotTurn);
    robot.start(20);
    if (!app.InitInstance()) return 1;
    NetWavePlayer() = [](const std::string& path) { g_robot.log.push_back("played " + path); };

    // Each line runs from the event loop, so a command may run inside the
    // nested loop of one that has not returned yet.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            QTimer::singleShot(0, qApp, [line] {
                if (std::optional<std::string> answer = run(line)) reply(*answer);
            });
        }
    });
    reply("ready");
    return app.exec();
}
