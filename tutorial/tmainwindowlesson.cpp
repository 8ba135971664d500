// The lesson page: its loading and painting, and what the window does for
// the lesson interpreter (sounds, boxes, the animations on the board).
#include <QPainter>
#include <QThread>
#include <cmath>

#include "platform/core/framepacing.h"
#include "platform/core/textencoding.h"
#include "platform/ui/messagebox.h"
#include "tutorial/mascotclip.h"
#include "tutorial/pageart.h"
#include "tutorial/pagepictures.h"
#include "tutorial/promotionchooser.h"
#include "tutorial/stepplan.h"
#include "tutorial/tmainwindow.h"
#include "tutorial/writeln.h"

namespace {
// The two-point form of QRect includes both corners, so this box is 453 wide and 67 high.
const QRect kTextRect(QPoint(20, 21), QPoint(472, 87));
const QRect kReturnIcon(470, 275, 136, 93);
const QPoint kClickIcon(14, 106);
const QRect kCreditsWindow(468, 185, 135, 162);
// Rows of the tutorial's table: the credits' names under their headings.
constexpr int kCreditNames = 200;

// Lesson texts are bytes of the script: UTF-8, or cp1250 from older files.
QString fromScript(const std::string& bytes) {
    return QString::fromStdString(pm::toUtf8(bytes));
}

QPoint pointOf(const StepPoint& s) {
    return {s.x, s.y};
}
StepPoint stepOf(const QPoint& p) {
    return {p.x(), p.y()};
}
} // namespace

QRect TMainWindow::squareRect(Square s) const {
    return QRect(pageart::squareOrigin(s.file, s.rank), QSize(pageart::kSquare, pageart::kSquare));
}

// Clears what an earlier lesson may have left (clip, pressed buttons, drag, pick, frames), since
// the painting reads most of it directly. A creditsStep_ below 0 makes drawCredits show the
// credits at rest.
void TMainWindow::LoadPageCours() {
    clip_->fileCloseMovie();
    clip_->setStandby(false);
    SummaryPressed = PreviousPressed = false;
    DraggingPiece = false;
    picked_ = {};
    frames_.clear();
    creditsStep_ = -1;
    killTimer(kCreditsTimer);
    // The return icon shows the menu page the lesson came from.
    returnIcon_ = QImage();
    if (const MenuPage* m = menuPage(PreviousPage)) {
        const QImage page = LoadResBitmap(m->picture);
        // The picture is shrunk to 128 by 85, the icon less 4 pixels on each side, which is the
        // inner rectangle of drawReturnIcon. Without a picture the image stays null and a plain
        // fill replaces it.
        if (!page.isNull())
            returnIcon_ = page.copy(0, 0, 640, 480)
                              .scaled(kReturnIcon.size() - QSize(8, 8), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
    }
}

void TMainWindow::ReleasePageCours() {
    clip_->fileCloseMovie();
    killTimer(kCreditsTimer);
    returnIcon_ = QImage();
    DraggingPiece = false;
}

// ---- painting ----------------------------------------------------------------------

void TMainWindow::drawReturnIcon(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    pageart::drawPanel(p, kReturnIcon, false, QColor(120, 84, 50));
    const QRect inner = kReturnIcon.adjusted(4, 4, -4, -4);
    if (!returnIcon_.isNull())
        p.drawImage(inner.topLeft(), returnIcon_);
    else
        p.fillRect(inner, QColor(236, 222, 190));
    // The two ways back: the classroom on the left, the menu page on the right.
    const QRect summary(470, 275, 90, 93);
    // Cutting to the inner rectangle keeps the shade off the panel's border. The halves meet at
    // 559 and 560 without overlapping.
    if (SummaryPressed) p.fillRect(summary.intersected(inner), QColor(10, 20, 40, 120));
    if (PreviousPressed) p.fillRect(QRect(560, 275, 46, 93).intersected(inner), QColor(10, 20, 40, 120));
    pageart::drawReturnBadges(p, QRect(476, 330, 32, 32), QRect(568, 330, 32, 32), SummaryPressed,
                              PreviousPressed);
    p.restore();
}

// Works on the raw bytes first and converts each line by itself. Quotes, tabs and CR are ASCII
// codes, which never occur inside a multi-byte UTF-8 character, so no character is split.
void TMainWindow::AfficheMessage(QPainter& p) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(240, 240, 240));
    const QFontMetrics fm(f);
    // A written double quote shows as a space and a quote; lines end at CR.
    std::string text = interpreter_.LessonText;
    // Written as i + 1 < size because size - 1 would wrap round on an empty text.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '"' && text[i + 1] == '"') text[i] = ' ';
    for (char& c : text)
        if (c == '\t') c = ' ';
    int line = 0;
    size_t start = 0;
    // After a CR, start moves past it and the character that follows. If the text ends in a bare
    // CR, start is one beyond the size, and this test ends the loop before substr could throw.
    while (start <= text.size()) {
        const size_t cr = text.find('\r', start);
        const bool last = cr == std::string::npos;
        const QString s = fromScript(text.substr(start, last ? std::string::npos : cr - start));
        const int y = kTextRect.top() + 4 + line * fm.height();
        const int x = kTextRect.left() + (kTextRect.width() - fm.horizontalAdvance(s)) / 2;
        p.drawText(x, y + fm.ascent(), s);
        if (last) break;
        start = cr + 2;
        ++line;
    }
}

// Nine lines rise one after the other into the credits window and stay.
void TMainWindow::drawCredits(QPainter& p) {
    if (notebook_.page() != 3) return;
    struct Line {
        int row, steps, height;
        bool heading;
    };
    // A line uses up one unit of progress for each pixel it rises. Later lines rise less and so
    // come to rest lower: the first with its top at 345 - 150 = 195, the second at 210, the third
    // at 230.
    static const Line lines[9] = {{12, 150, 16, true},
                                  {kCreditNames, 135, 14, false},
                                  {13, 115, 16, true},
                                  {kCreditNames + 1, 100, 14, false},
                                  {kCreditNames + 2, 85, 14, false},
                                  {14, 65, 16, true},
                                  {kCreditNames + 3, 50, 14, false},
                                  {kCreditNames + 4, 35, 14, false},
                                  {kCreditNames + 5, 20, 14, false}};
    p.save();
    p.setClipRect(kCreditsWindow);
    int before = 0;
    // 755 is the sum of the steps in the table, so it shows the nine lines at rest; the two must
    // change together.
    const int progress = creditsStep_ < 0 ? 755 : creditsStep_;
    for (const Line& l : lines) {
        // At progress 200 the first line has risen its full 150 and the second 50; the third gets
        // 200 - 285, held to 0. No line after it can have started either, so the loop ends there.
        const int risen = std::clamp(progress - before, 0, l.steps);
        before += l.steps;
        if (risen == 0) break;
        // Each line stands in a box of its own height, the headings in bold.
        const QRect r(kCreditsWindow.left(), kCreditsWindow.bottom() - 1 - risen, kCreditsWindow.width(),
                      l.height);
        WritelnXY(p, r, l.heading ? QColor(80, 80, 250) : QColor(90, 90, 250), l.height, message(l.row),
                  l.heading);
    }
    p.restore();
}

// Only the last entry of the pile counts. The empty test comes first because back() on an empty
// container is undefined.
bool TMainWindow::clickAwaited() const {
    const auto& pile = interpreter_.pile();
    return !pile.empty() && (pile.back().type == 2 || pile.back().type == 8);
}

// The order of drawing is the order of depth: board, frames, inverted squares, pieces in motion,
// pointers, then the text. The animation methods only set a position such as arrowAt_ or movingAt_
// and have the page painted again.
void TMainWindow::DessinePageDeCours(QPainter& p) {
    pageart::drawLessonPage(p);
    if (settings_.UseVideo != 0 && !mascotStill_.isNull()) p.drawImage(QPoint(483, 19), mascotStill_);
    drawReturnIcon(p);
    notebook_.draw(p, settings_);
    drawCredits(p);
    const LessonBoard& board = interpreter_.board;
    for (int f = 0; f < 8; ++f) {
        for (int r = 0; r < 8; ++r) {
            const Square s{f, r};
            const QRect sq = squareRect(s);
            // A piece being dragged or flown is left off its square, because it is drawn further
            // down at its moving position and would otherwise appear twice.
            const bool shown =
                board.piece(s) != 0 && !(DraggingPiece && s == dragFrom_) && !(s == hiddenSquare_);
            // A mark on a piece lies under it and reaches round it, so that
            // the piece it points at stays in sight.
            if (board.cross(s)) pageart::drawCross(p, sq, shown);
            if (board.circle(s)) pageart::drawCircle(p, sq, shown);
            if (shown) pageart::drawPiece(p, board.piece(s), sq);
        }
    }
    // The piece a click picked stands lit until its target is clicked.
    if (picked_.valid() && interpreter_.PupilMayMove && board.piece(picked_) != 0) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 214, 40), 3));
        p.setBrush(QColor(255, 230, 90, 70));
        p.drawRoundedRect(QRectF(squareRect(picked_)).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        p.restore();
        pageart::drawPiece(p, board.piece(picked_), squareRect(picked_));
    }
    for (const Frame& f : frames_) {
        p.setPen(QPen(QColor(255, 0, 0), 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.rect);
    }
    // A blinking square shows inverted on every other tick.
    p.save();
    // Exclusive-or with white flips the colour bits, so 0x20 becomes 0xDF, and the piece and marks
    // already on the square are inverted too. The restore() below must come before the pieces in
    // motion are drawn.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const TClignote& b : board.blinks())
        if (b.count % 2 == 1)
            p.fillRect(QRect(pageart::squareOrigin(b.file, b.rank) - QPoint(0, 1), QSize(39, 39)), Qt::white);
    p.restore();
    if (movingAt_) pageart::drawPiece(p, movingCode_, QRectF(*movingAt_, QSizeF(39, 39)));
    // The pointer holds the piece near its foot: 19 of its 39 pixels across and 36 down.
    if (DraggingPiece) pageart::drawPiece(p, dragCode_, QRectF(dragAt_ - QPoint(19, 36), QSizeF(39, 39)));
    if (arrowAt_) pageart::drawArrow(p, *arrowAt_);
    if (handAt_) pageart::drawHand(p, *handAt_);
    if (pointerAt_) pageart::drawCircle(p, QRect(*pointerAt_, QSize(39, 39)));
    if (clickAwaited()) pageart::drawClickIcon(p, kClickIcon, interpreter_.ClickIconLit);
    AfficheMessage(p);
    lessonLabel_.paint(p);
}

// ---- services of the interpreter -----------------------------------------------------

void TMainWindow::boardChanged() {
    const LessonBoard& board = interpreter_.board;
    // A frame goes once a piece recorded in it has left or been replaced. Empty squares are not
    // recorded, so a piece arriving on one leaves the frame standing.
    std::erase_if(frames_, [&](const Frame& f) {
        return std::any_of(f.pieces.begin(), f.pieces.end(),
                           [&](const auto& piece) { return board.piece(piece.first) != piece.second; });
    });
    update();
}

void TMainWindow::boardRedrawn() {
    // Frames are drawn on the window only: a board drawn anew loses them.
    frames_.clear();
    picked_ = {};
    update();
}

void TMainWindow::textChanged() {
    update();
}

void TMainWindow::messageBox(const std::string& text, const std::string& caption) {
    pm::ui::messageBox(this, text, caption, pm::ui::BOX_OK);
}

void TMainWindow::playSound(int channel, const std::string& name, bool wait) {
    sound_.JoueSon(channel, name, wait);
}
void TMainWindow::stopSound(int channel) {
    sound_.stop(channel);
}

void TMainWindow::animationFrame() {
    // repaint() paints before it returns, while update() only queues a paint and may merge
    // several, which would lose steps. The new position must therefore be set before this call.
    repaint();
    vsynchro();
}

void TMainWindow::animateArrow(Square square) {
    // Half a square above the square, bouncing up and down three times.
    const QPoint base = pageart::squareOrigin(square.file, square.rank) + QPoint(19, 17);
    // The max covers a VitesseSprite of 0, its value until one is read. At speed 10 the step is 12
    // and the offsets are 1, 13, 25 and 37, so three bounces take 24 frames.
    const int step = std::max(1, settings_.VitesseSprite) + 2;
    std::vector<int> offsets;
    for (int up = 1; up < 39; up += step)
        offsets.push_back(up);
    for (int bounce = 0; bounce < 3; ++bounce) {
        for (int off : offsets) {
            arrowAt_ = base - QPoint(0, off);
            animationFrame();
        }
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
            arrowAt_ = base - QPoint(0, *it);
            animationFrame();
        }
    }
    arrowAt_.reset();
    update();
}

void TMainWindow::animateHand(Square square) {
    const QPoint o = pageart::squareOrigin(square.file, square.rank);
    // Two circles of radius 20 round a point 9 pixels into the square (39 / 4 in whole numbers).
    // The angles 0 to 352 make 23 frames a turn, the first at (29, 9) from the square's corner.
    for (int turn = 0; turn < 2; ++turn) {
        for (int a = 0; a < 360; a += 16) {
            const double r = a * 3.14 / 180;
            handAt_ = o + QPoint(39 / 4 + static_cast<int>(20 * std::cos(r)),
                                 39 / 4 + static_cast<int>(20 * std::sin(r)));
            animationFrame();
        }
    }
    handAt_.reset();
    update();
}

void TMainWindow::moveHand(Square from, Square to) {
    const double squares = std::hypot(to.file - from.file, to.rank - from.rank);
    for (const StepPoint& s : PlanHandMove(stepOf(pageart::squareOrigin(from.file, from.rank)),
                                           stepOf(pageart::squareOrigin(to.file, to.rank)),
                                           settings_.VitesseSprite, squares, clipPlaying())) {
        handAt_ = pointOf(s);
        animationFrame();
    }
    handAt_.reset();
    update();
}

// Slides a piece between two window points without touching the board. It neither hides the piece
// on its starting square nor asks for a paint after the last step; both are left to the caller, as
// in animatePiece.
void TMainWindow::flyPiece(int code, QPoint from, QPoint to, int threshold) {
    movingCode_ = code;
    for (const StepPoint& s : PlanPieceFlight(stepOf(from), stepOf(to), settings_.VitesseSprite, threshold)) {
        movingAt_ = pointOf(s);
        animationFrame();
    }
    movingAt_.reset();
}

void TMainWindow::animatePiece(int code, Square from, Square to) {
    // A script's piece moves slower near its square while the mascot plays.
    const int speed = std::max(1, settings_.VitesseSprite);
    // Must be set before the first frame, or the piece would show on its square and in flight.
    // Once it is cleared, the next paint shows whatever the board then holds.
    hiddenSquare_ = from;
    flyPiece(code, pageart::squareOrigin(from.file, from.rank), pageart::squareOrigin(to.file, to.rank),
             clipPlaying() ? 2 * speed : speed);
    hiddenSquare_ = {};
    update();
}

void TMainWindow::frameSquares(Square first, Square last) {
    // The squares may come in either order: the lowest file and highest rank give the top left
    // corner, the opposite pair the bottom right. A single square gets a rectangle of 35 by 35
    // pixels.
    const QPoint a = pageart::squareOrigin(std::min(first.file, last.file), std::max(first.rank, last.rank));
    const QPoint b = pageart::squareOrigin(std::max(first.file, last.file), std::min(first.rank, last.rank));
    Frame frame{QRect(a + QPoint(2, 2), b + QPoint(36, 36)), {}};
    for (int f = std::min(first.file, last.file); f <= std::max(first.file, last.file); ++f)
        for (int r = std::min(first.rank, last.rank); r <= std::max(first.rank, last.rank); ++r)
            if (const int code = interpreter_.board.piece({f, r}); code != 0)
                frame.pieces.push_back({{f, r}, code});
    frames_.push_back(std::move(frame));
    update();
}

void TMainWindow::pointCoordinates(bool files) {
    // Under each file, or beside each rank, for 600 ms each.
    for (int i = 0; i < 8; ++i) {
        // Under the files the circle keeps one height, 273 + 19 + 15 = 307 pixels below kBoardY;
        // beside the ranks it stays 30 pixels left of kBoardX.
        pointerAt_ =
            files ? QPoint(pageart::kBoardX + i * 39, pageart::kBoardY + 7 * 39 + (2 * 39 - 39) / 2 + 15)
                  : QPoint(pageart::kBoardX - 30, pageart::squareOrigin(0, i).y());
        // The sleep blocks this thread, so a queued paint would come too late. The eight stops
        // take 4.8 seconds together.
        repaint();
        QThread::msleep(600);
    }
    pointerAt_.reset();
    update();
}

int TMainWindow::choosePromotion(bool white) {
    // exec() returns when the chooser closes; callers must expect -1, which means no piece was
    // accepted.
    TPromotionWindow chooser(white, message(17), this);
    return chooser.exec() == QDialog::Accepted ? chooser.chosen() : -1;
}
