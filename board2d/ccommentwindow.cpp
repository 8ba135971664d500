/*
 * Provides two windows that are each filled by one editable text pane: one for the comment of a
 * move, one that gathers messages. The pane is made in OnCreate, not in the constructor, so pane_
 * is null until then and the text methods allow for that. Closing the comment window first hands
 * the comment to the current game, while the message window only saves its placement.
 */
#include "board2d/ccommentwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QTextEdit>

#include "board2d/canalysewindow.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_commentWindow = nullptr;
CToolWindow* g_debugWindow = nullptr;

QTextEdit* MakeEditablePane(QWidget* parent) {
    auto* pane = new QTextEdit(parent);
    pane->setAcceptRichText(false);
    QPalette p = pane->palette();
    p.setColor(QPalette::Base, QColor(0x50, 0x50, 0xFF));
    p.setColor(QPalette::Text, Qt::white);
    pane->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    pane->setFont(f);
    pane->setGeometry(parent->rect());
    // A child made after its parent is already visible stays hidden until it is shown explicitly.
    pane->show();
    return pane;
}

CCommentWindow::CCommentWindow() : CEditableToolWindow(&g_commentWindow, "Comment") {
    setMinimumWidth(200);
}

void CCommentWindow::OnCreate() {
    pane_ = MakeEditablePane(this);
    pane_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pane_, &QWidget::customContextMenuRequested, [this](QPoint at) {
        QMenu menu(this);
        QObject::connect(menu.addAction(QString::fromStdString(ToolText(43))), &QAction::triggered,
                         [this] { OnCommand(100); });
        QObject::connect(menu.addAction(QString::fromStdString(ToolText(204))), &QAction::triggered,
                         [this] { OnCommand(101); });
        // For a scroll area such as QTextEdit, Qt gives the menu position in viewport coordinates,
        // so the viewport must do the mapping.
        pm::ui::execPopupMenu(menu, pane_->viewport()->mapToGlobal(at) - QPoint(menu.sizeHint().width() / 2, 0));
    });
}

void CEditableToolWindow::resizeEvent(QResizeEvent* e) {
    CToolWindow::resizeEvent(e);
    // No layout manages the pane, so it is fitted by hand; a resize can arrive before the pane
    // exists.
    if (pane_) pane_->setGeometry(rect());
}

void CCommentWindow::ApplyLanguage() {
    std::string title = ToolText(108);
    if (g_currentGame >= 0) title += " : " + GameNumberText(g_currentGame);
    setWindowTitle(QString::fromStdString(title));
}

std::string CCommentWindow::Text() const {
    return pane_ ? pane_->toPlainText().toStdString() : std::string();
}

void CCommentWindow::SetText(const std::string& text) {
    if (pane_) pane_->setPlainText(QString::fromStdString(text));
}

void CCommentWindow::OnCommand(int command) {
    if (command == 100) {
        // Copy takes the whole text whatever is selected, while paste goes in at the caret and
        // replaces a selection.
        QApplication::clipboard()->setText(pane_->toPlainText());
    } else if (command == 101) {
        pane_->insertPlainText(QApplication::clipboard()->text());
    }
}

void CCommentWindow::closeEvent(QCloseEvent* e) {
    // The typed comment goes into the current move before the pane goes.
    if (HasCurrentGame()) {
        CPartie& g = *g_games[g_currentGame];
        // The current node is passed only in treeState 3; in other states the game gets null.
        g.TakeCommentFromWindow(g.treeState == 3 ? g.currentNode : nullptr);
    }
    CToolWindow::closeEvent(e);
}

CDebugWindow::CDebugWindow() : CEditableToolWindow(&g_debugWindow, "Fenêtre Debug") {
    setMinimumWidth(200);
}

void CDebugWindow::OnCreate() {
    pane_ = MakeEditablePane(this);
    setWindowTitle(QStringLiteral("Fenêtre Debug"));
}

void CDebugWindow::AppendText(const std::string& text) {
    if (!pane_) return;
    QTextCursor c = pane_->textCursor();
    // Messages go to the end even when the user has moved the caret, and the caret follows them
    // there.
    c.movePosition(QTextCursor::End);
    c.insertText(QString::fromStdString(text) + QLatin1Char('\n'));
    pane_->setTextCursor(c);
}

void CDebugWindow::closeEvent(QCloseEvent* e) {
    // No sound: the placement is saved and the pointer cleared as the window goes.
    SavePlacement();
    // This calls QWidget directly and so bypasses CToolWindow::closeEvent, which is why the
    // placement is saved explicitly above.
    QWidget::closeEvent(e);
}
