/*
 * Lets the user choose a board picture and a piece sheet for one board window and loads each
 * choice into it at once. The lists show file names of one size at a time, and the size is the
 * letter third from the end of the name. Picking a size refills a list, changes that letter in the
 * remembered name and selects the match, which ends in applyBoard() or applyPieces(). The filling_
 * flag keeps list changes made by the code itself from loading pictures.
 */
#include "board2d/cboard2ddialog.h"

#include "board2d/boardwindowhost.h"
#include "board2d/cboardbitmapcache.h"
#include "board2d/cechiquierwindow.h"
#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {
// Same order as the radio buttons and sizeOf(): index 0 is the biggest, so a higher index means a
// smaller picture.
constexpr char kLetters[3] = {'b', 'm', 's'};

// Accepts both kinds of slash: "2D\hcolor\chessboa\pro.sec" gives "pro.sec".
std::string afterLastSlash(const std::string& name) {
    const size_t at = name.find_last_of("\\/");
    return at == std::string::npos ? name : name.substr(at + 1);
}

int sizeOf(char letter) { return letter == 'b' ? 0 : letter == 'm' ? 1 : 2; }
} // namespace

QStringList CBoard2DDialog::ListFiles(bool pieces, char letter) {
    const bool palette = pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth());
    const std::string folder = std::string("2D/") + (palette ? "256/" : "hcolor/") + (pieces ? "pieces" : "chessboa");
    // Builds the size letter into the ending: 'm' gives ".mpi" for pieces and ".mec" for boards.
    const QString ending = QStringLiteral(".") + QLatin1Char(letter) + QLatin1String(pieces ? "pi" : "ec");
    const pm::DataRoots& roots = pm::dataRoots();
    QStringList names;
    std::string games = roots.games;
    if (!games.empty() && (games[0] == 'A' || games[0] == 'a')) games.clear();
    for (const std::string& root : {roots.start, roots.media, roots.install, games}) {
        if (root.empty()) continue;
        const std::string dir = pm::resolveNoCase(root + "/" + folder);
        if (dir.empty()) continue;
        const QStringList found = QDir(QString::fromStdString(dir)).entryList(QDir::Files, QDir::Name);
        // A name found under several roots is listed once, at the place of the first root that has
        // it. The ending may be in either case, but names that differ only in case stay separate
        // entries.
        for (const QString& file : found)
            if (file.endsWith(ending, Qt::CaseInsensitive) && !names.contains(file)) names.append(file);
    }
    return names;
}

CBoard2DDialog::CBoard2DDialog(QWidget* parent, CEchiquierWindow* board) : QDialog(parent), board_(board) {
    // 1. Texts and controls.
    IBoardWindowHost& host = boardHost();
    setWindowTitle(QString::fromStdString(host.text(27)));
    boardList_ = new QListWidget(this);
    boardList_->setObjectName(QStringLiteral("1025"));
    pieceList_ = new QListWidget(this);
    pieceList_->setObjectName(QStringLiteral("1026"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromStdString(host.text(2)), this), 0, 0);
    grid->addWidget(new QLabel(QString::fromStdString(host.text(29)), this), 0, 1);
    grid->addWidget(boardList_, 1, 0);
    grid->addWidget(pieceList_, 1, 1);
    auto* boardGroup = new QButtonGroup(this);
    auto* pieceGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const QString label = QString::fromStdString(host.text(30 + i));
        boardSize_[i] = new QRadioButton(label, this);
        boardSize_[i]->setObjectName(QString::number(1098 + i));
        pieceSize_[i] = new QRadioButton(label, this);
        pieceSize_[i]->setObjectName(QString::number(1101 + i));
        // The six buttons share the dialog as parent and would exclude each other as one set; the
        // two groups make board and piece size independent.
        boardGroup->addButton(boardSize_[i], i);
        pieceGroup->addButton(pieceSize_[i], i);
        grid->addWidget(boardSize_[i], 2 + i, 0);
        grid->addWidget(pieceSize_[i], 2 + i, 1);
        // Uses clicked, which setChecked() does not emit, so fillList() can check a button without
        // starting another size change.
        connect(boardSize_[i], &QRadioButton::clicked, this, [this, i] { ChooseBoardSize(i); });
        connect(pieceSize_[i], &QRadioButton::clicked, this, [this, i] { ChoosePieceSize(i); });
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromStdString(host.text(261)), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromStdString(host.text(262)), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 2);
    connect(boardList_, &QListWidget::currentTextChanged, this, [this](const QString& n) { applyBoard(n); });
    connect(pieceList_, &QListWidget::currentTextChanged, this, [this](const QString& n) { applyPieces(n); });

    // 2. The board's present files, their lists and sizes.
    if (!board_) return;
    boardName_ = afterLastSlash(board_->BoardFile());
    pieceName_ = afterLastSlash(board_->PiecesFile());
    const char boardLetter = SizeLetterOf(boardName_), pieceLetter = SizeLetterOf(pieceName_);
    // A name too short to have a size letter yields 0, and the list then opens on the small size.
    fillList(false, boardLetter ? boardLetter : 's');
    fillList(true, pieceLetter ? pieceLetter : 's');
    selectRemembered(false);
    selectRemembered(true);
}

void CBoard2DDialog::fillList(bool pieces, char letter) {
    // Clearing and refilling can change the current item and so emit currentTextChanged; the flag
    // makes the apply methods ignore that.
    filling_ = true;
    QListWidget* list = pieces ? pieceList_ : boardList_;
    list->clear();
    list->addItems(ListFiles(pieces, letter));
    const int size = sizeOf(letter);
    if (pieces) {
        pieceSize_[size]->setChecked(true);
    } else {
        // A smaller board takes no bigger pieces.
        boardSize_[size]->setChecked(true);
        // For a medium board (1) the medium and small pieces (1 and 2) stay enabled.
        for (int i = 0; i < 3; ++i) pieceSize_[i]->setEnabled(i >= size);
    }
    filling_ = false;
}

void CBoard2DDialog::selectRemembered(bool pieces) {
    QListWidget* list = pieces ? pieceList_ : boardList_;
    const QString name = QString::fromStdString(pieces ? pieceName_ : boardName_);
    const QList<QListWidgetItem*> match = list->findItems(name, Qt::MatchExactly);
    // Falls back to the first file when the remembered one is not listed; the apply call below
    // then remembers that name instead. With an empty list nothing is loaded and the old name
    // stays.
    QListWidgetItem* item = match.isEmpty() ? list->item(0) : match.first();
    if (!item) return;
    list->setCurrentItem(item);
    // The signal stays quiet when the item was already current, so the explicit call makes sure
    // the picture is loaded.
    if (pieces) applyPieces(item->text());
    else applyBoard(item->text());
}

void CBoard2DDialog::ChooseBoardSize(int size) {
    // 4. Pieces never bigger than the board.
    for (int i = 0; i < 3; ++i) pieceSize_[i]->setEnabled(i >= size);
    int pieceSize = 0;
    for (int i = 0; i < 3; ++i)
        if (pieceSize_[i]->isChecked()) pieceSize = i;
    // Pieces too big for the new board are changed before the board itself: going to a small board
    // (2) with medium pieces (1), 1 < 2 switches the pieces to small.
    if (pieceSize < size) ChoosePieceSize(size);
    fillList(false, kLetters[size]);
    // Keeps the design across sizes: "pro.mec" becomes "pro.sec" and is then looked up in the
    // refilled list. The list must be filled first, as selectRemembered() searches what it holds.
    SetSizeLetter(boardName_, kLetters[size]);
    selectRemembered(false);
}

void CBoard2DDialog::ChoosePieceSize(int size) {
    fillList(true, kLetters[size]);
    SetSizeLetter(pieceName_, kLetters[size]);
    selectRemembered(true);
}

void CBoard2DDialog::applyBoard(const QString& name) {
    // The dialog can exist without a board; its lists then still work but load nothing.
    if (filling_ || name.isEmpty() || !board_) return;
    boardName_ = name.toStdString();
    board_->LoadBoard(boardName_, true);
    board_->redrawAll();
}

void CBoard2DDialog::applyPieces(const QString& name) {
    if (filling_ || name.isEmpty() || !board_) return;
    pieceName_ = name.toStdString();
    board_->LoadPieces(pieceName_, true);
    board_->redrawAll();
}

void CBoard2DDialog::accept() {
    // OK loads the selected board once more, but not the pieces. Without a selected item the
    // dialog just closes.
    if (QListWidgetItem* item = boardList_->currentItem()) {
        boardName_.clear();
        applyBoard(item->text());
    }
    QDialog::accept();
}
