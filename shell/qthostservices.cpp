/*
 * Serves the game model's questions with Qt dialogs over the main frame and its background work
 * with the Qt event loop. installQtHostServices puts one dialog host and one pump into the host
 * table, and the model reaches the overrides through that. Both save questions share saveFile, and
 * the file dialogs share the filter conversion and the remembered folder. Promotion and PGN header
 * questions go through tables of functions that other parts of the shell fill, and get a fallback
 * answer while an entry is empty.
 */
#include "shell/qthostservices.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/eventpump.h"
#include "platform/ui/messagebox.h"
#include "shell/filedialogfolder.h"
#include "shell/gamefiledialogs.h"
#include "shell/gameoverdialog.h"
#include "shell/mainframe.h"
#include "shell/numberdialog.h"
#include "shell/playersdialog.h"
#include "shell/variantesdialog.h"
#include "shell/variationdialog.h"

namespace pm {
namespace {

// "Text (*.A)|*.a|Other|*.b||" into Qt's "Text (*.a);;Other (*.b)". A label
// that names its patterns itself gives them up for the real ones, so that no
// pattern shows twice; a label of patterns alone leaves only the patterns.
} // namespace

QString QtFileFilter(const std::string& filter) {
    // Skipping empty parts drops the closing "||", so labels and patterns alternate from index 0.
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    static const QRegularExpression patternGroup(QStringLiteral("\\(\\s*\\*\\.[^()]*\\)"));
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9*]+)"));
    static const QRegularExpression onlyNames(QStringLiteral("^[A-Z0-9;, ]*$"));
    // Steps through label and pattern pairs; a last label without patterns is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        // Qt separates the patterns of one filter with spaces: "*.pgn;*.epd" becomes "*.pgn
        // *.epd".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        QString label = parts[i];
        label.remove(patternGroup);
        // Reduces a bare pattern to its extension, so "*.PGN files" becomes "PGN files" and is
        // kept as a label. "*.PGN" alone becomes "PGN", which onlyNames matches below, so just the
        // real patterns are shown.
        label.replace(pattern, QStringLiteral("\\1"));
        label = label.simplified();
        if (label.startsWith(QLatin1Char('(')) && label.endsWith(QLatin1Char(')'))) label = label.mid(1, label.size() - 2).trimmed();
        if (label.contains(onlyNames) || label.isEmpty())
            out << patterns;
        else
            out << label + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

} // namespace

int QtDialogHost::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return ui::messageBox(g_mainFrame, text, caption, flags);
}

namespace {

std::string saveFile(const std::string& defaultExtension, const std::string& filter, bool confirmOverwrite) {
    QFileDialog dialog(g_mainFrame, QString(), QString::fromStdString(FileDialogFolder()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QtFileFilter(filter));
    // Qt asks before overwriting unless told not to; askSaveGameFile turns the question off,
    // askSaveFile keeps it.
    if (!confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QString ext = QString::fromStdString(defaultExtension);
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    // Cancelling returns an empty path and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    RememberFileDialogChoice(chosen);
    return chosen;
}

} // namespace

std::string QtDialogHost::askSaveFile(const std::string& defaultExtension, const std::string& filter) {
    return saveFile(defaultExtension, filter, true);
}

std::string QtDialogHost::askSaveGameFile(const std::string& defaultExtension, const std::string& filter) {
    return saveFile(defaultExtension, filter, false);
}

std::string QtDialogHost::askOpenFile(const std::string& filter) {
    // A cancelled dialog gives an empty string, which also goes to RememberFileDialogChoice, so
    // that function has to accept an empty path.
    const std::string chosen =
        QFileDialog::getOpenFileName(g_mainFrame, QString(), QString::fromStdString(FileDialogFolder()),
                                     QtFileFilter(filter))
            .toStdString();
    RememberFileDialogChoice(chosen);
    return chosen;
}

PromotionChoosers& promotionChoosers() {
    static PromotionChoosers choosers;
    return choosers;
}

int QtDialogHost::choosePromotion(bool board3d, int windowSlot, int side) {
    const auto& choose = board3d ? promotionChoosers().board3D : promotionChoosers().board2D;
    return choose ? choose(windowSlot, side) : 0;
}

int QtDialogHost::variationChoice() {
    CVariationDialog dialog(g_mainFrame);
    const int choice = dialog.exec();
    // Any other result, including the 0 of a rejected dialog, counts as choice 1.
    return choice >= 1 && choice <= 3 ? choice : 1;
}

int QtDialogHost::chooseVariation(int game) {
    CVariantesDialog dialog(g_mainFrame, game);
    return dialog.exec() >= 0 ? dialog.result() : -1;
}

bool QtDialogHost::askNumber(int& value, const std::string& caption, const std::string& prompt) {
    CNumberDialog dialog(g_mainFrame, value, caption, prompt);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogHost::choosePlayers(uint8_t types[2]) {
    CPlayersDialog dialog(g_mainFrame, types);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogHost::editPgnHeader(::PgnHeader& header, uint8_t switches[14]) {
    auto& edit = gameFileDialogs().pgnHeader;
    PgnTagOptions options;
    // The dialog works on a copy of the switches, copied back only after OK. The header is passed
    // by reference, so edits to it are not held back here. COUNT must not exceed the 14 entries of
    // the caller's array.
    std::copy(switches, switches + PgnTagOptions::COUNT, options.on);
    if (!edit || !edit(header, options, 1)) return false;
    std::copy(options.on, options.on + PgnTagOptions::COUNT, switches);
    return true;
}

// The side to move after a mate has lost; after a flag fall, the side whose flag fell.
void QtDialogHost::showGameOver(int game, int sideToMove) {
    if (!IsGame(game)) return;
    const CPartie& g = *g_games[game];
    // If side 1 ran out of time while side 0 was to move, the loser is 1; without a time loss
    // sideToMove is taken.
    const int loser = g.status == kLostOnTime ? g.lostOnTimeSide : sideToMove;
    CGameOverDialog::Create(g_mainFrame, game, loser == 1 ? 1 : 0);
}

void QtEventPump::pumpEvents() {
    ui::pumpPendingEvents();
}

void QtEventPump::post(std::function<void()> work) {
    // A zero timer runs the work from the event loop, after post has returned, in the thread of
    // the application object. That object is the timer's context, so the work is dropped if it is
    // destroyed first.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

void installQtHostServices() {
    // Static because the host table keeps only their addresses, which must stay valid after this
    // call.
    static QtDialogHost dialogs;
    static QtEventPump pump;
    host().dialogs = &dialogs;
    host().pump = &pump;
}

} // namespace pm
