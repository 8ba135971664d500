#include "tutorial/tmainwindow.h"

#include <QMessageBox>
#include <QPainter>

#include "platform/core/textencoding.h"
#include "platform/fs/datafilesearch.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/pageart.h"

namespace {

constexpr int kLanguage = pm::LANG_POLISH;
const QRect kTextRect(QPoint(20, 21), QPoint(472, 87));
const QRect kReturnIcon(470, 275, 136, 93);
const QPoint kClickIcon(14, 106);
const QRect kClip(483, 19, 137, 137);
// Presentation page icons: video, sound, a lesson of the pupil's choice.
const QRect kIconVideo(QPoint(10, 440), QPoint(41, 471));
const QRect kIconSound(QPoint(42, 440), QPoint(73, 471));
const QRect kIconOpen(QPoint(74, 440), QPoint(105, 471));

// Lesson texts are bytes of the script: UTF-8, or cp1250 from older files.
QString fromScript(const std::string& bytes) { return QString::fromStdString(pm::toUtf8(bytes)); }

} // namespace

TMainWindow::TMainWindow(pm::TextTable texts, TutorialSettings& settings, std::string settingsFile)
    : texts_(std::move(texts)),
      settings_(settings),
      settingsFile_(std::move(settingsFile)),
      interpreter_(*this, texts_, baseCommentaire()) {
    setMinimumSize(640, 480);
    resize(640, 480);
    setMouseTracking(true);
    setWindowTitle(message(10));
    interpreter_.infosLecons = &settings_.InfosLecons;
    Page = kPresentation;
}

TMainWindow::~TMainWindow() {
    interpreter_.stop();
    DeleteLecons();
}

QString TMainWindow::message(int row) const { return QString::fromStdString(texts_.text(row, kLanguage)); }

QPoint TMainWindow::pagePoint(QPoint w) const {
    // The page is centred in the window (the origin of every zone).
    return w - QPoint((width() - 640) / 2, (height() - 480) / 2);
}

QRect TMainWindow::squareRect(Square s) const {
    return QRect(pageart::squareOrigin(s.file, s.rank), QSize(pageart::kSquare, pageart::kSquare));
}

// ---- pages ----------------------------------------------------------------

void TMainWindow::LanceLecon(const std::string& name) {
    labelRow_ = -1;
    Page = kLessonPlayer;
    frames_.clear();
    interpreter_.options = {settings_.UseSound, settings_.UseCommentaire, settings_.UseVideo};
    interpreter_.Clean();
    notebook_.close();
    std::string path;
    if ((name.size() > 1 && name[1] == ':') || (!name.empty() && name[0] == '/'))
        path = name;
    else
        ChercheLeFichier("lecons\\" + name, path);
    DeleteLecons();
    if (path.empty() || !CompileFichier(path).ok()) {
        update();
        QMessageBox::critical(this, message(10), message(15));
        return;
    }
    // The first fault of a script is shown; the rest compiled as well as it could.
    if (!CompileMessages().empty())
        QMessageBox::warning(this, QStringLiteral("Erreur"), QString::fromStdString(CompileMessages().front()));
    update();
    interpreter_.ExecuteCommande(Lecon().head);
}

void TMainWindow::Sommaire() {
    for (int id = 1; id <= 5; ++id)
        killTimer(id);
    interpreter_.stop();
    Page = kPresentation;
    menu_ = nullptr;
    SummaryPressed = false;
    DeleteLecons();
    labelRow_ = -1;
    update();
}

void TMainWindow::PagePrecedente() {
    for (int id = 1; id <= 5; ++id)
        killTimer(id);
    interpreter_.stop();
    SummaryPressed = false;
    DeleteLecons();
    labelRow_ = -1;
    if (menuPage(PreviousPage))
        showMenuPage(PreviousPage);
    else
        Sommaire();
    update();
}

void TMainWindow::showMenuPage(int page) {
    menu_ = menuPage(page);
    if (!menu_) {
        QMessageBox::critical(this, message(10), message(15));
        return;
    }
    Page = page;
    pressedButton_ = -1;
    SummaryPressed = false;
    update();
}

// ---- painting -------------------------------------------------------------

void TMainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.translate((width() - 640) / 2, (height() - 480) / 2);
    p.setClipRect(QRect(0, 0, 640, 480));
    if (Page == kPresentation)
        DessinePageDePresentation(p);
    else if (Page == kLessonPlayer)
        DessinePageDeCours(p);
    else if (menu_)
        DessinePageLecon(p);
}

void TMainWindow::drawLabel(QPainter& p, int row) {
    if (row < 0)
        return;
    const QString first = QString::fromStdString(texts_.text(20 + row, kLanguage));
    const QString second = QString::fromStdString(texts_.text(40 + row, kLanguage));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int w = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second)) + 20;
    const int h = first.isEmpty() ? 30 : 50;
    QRect r(labelAt_ + QPoint(14, 18), QSize(w, h));
    if (r.right() > 636)
        r.moveRight(labelAt_.x() - 10);
    if (r.bottom() > 476)
        r.moveBottom(labelAt_.y() - 8);
    p.setBrush(QColor(255, 250, 215, 235));
    p.setPen(QPen(QColor(60, 40, 10), 2));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QColor(40, 20, 0));
    if (first.isEmpty()) {
        p.drawText(r, Qt::AlignCenter, second);
    } else {
        p.drawText(r.adjusted(0, 4, 0, -h / 2), Qt::AlignCenter, first);
        p.drawText(r.adjusted(0, h / 2 - 4, 0, -2), Qt::AlignCenter, second);
    }
}

void TMainWindow::DessinePageDePresentation(QPainter& p) {
    pageart::drawBackdrop(p, QColor(250, 236, 200), QColor(196, 160, 110));
    QFont f(QStringLiteral("Liberation Sans"));
    const auto& spots = sceneSpots();
    // Panels first, then their names over them, so no object hides a name.
    static const int order[] = {0, 3, 7, 8, 4, 5, 6, 1, 2};
    for (int i : order) {
        const SceneSpot& s = spots[static_cast<size_t>(i)];
        const QColor base = i == 0 ? QColor(120, 170, 220) : i == 3 || i == 7 ? QColor(40, 80, 60)
                                                                              : QColor(170, 120, 70);
        pageart::drawPanel(p, s.zone, hoverSpot_ == i, base);
    }
    for (int i : order) {
        const SceneSpot& s = spots[static_cast<size_t>(i)];
        if (s.zone.width() < 70) {
            // Narrow objects show a chessman; their label tells the topic.
            pageart::drawPiece(p, i == 1 ? 6 : 2, QRectF(s.zone).adjusted(2, 10, -2, -10));
            continue;
        }
        const QString name = QString::fromStdString(texts_.text(20 + s.labelRow, kLanguage));
        const QString topic = QString::fromStdString(texts_.text(40 + s.labelRow, kLanguage));
        f.setPixelSize(std::clamp(s.zone.height() / 5, 11, 18));
        f.setBold(true);
        p.setFont(f);
        p.setPen(i == 3 || i == 7 ? QColor(235, 235, 225) : QColor(30, 20, 10));
        const QRect area = i == 3 ? s.zone.adjusted(44, 4, -4, -4) : s.zone.adjusted(4, 4, -4, -4);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, name.isEmpty() ? topic : name + QLatin1Char('\n') + topic);
    }
    pageart::drawMascot(p, QRect(250, 20, 137, 137));
    f.setPixelSize(30);
    p.setFont(f);
    p.setPen(QColor(90, 40, 10));
    p.drawText(QRect(330, 12, 310, 70), Qt::AlignCenter, message(10));
    // The three icons at the bottom: video, sound, a lesson of one's choice.
    pageart::drawPanel(p, kIconVideo, settings_.UseVideo != 0, QColor(90, 90, 120));
    pageart::drawPanel(p, kIconSound, settings_.UseSound, QColor(90, 120, 90));
    pageart::drawPanel(p, kIconOpen, false, QColor(140, 110, 60));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(kIconVideo, Qt::AlignCenter, QStringLiteral("\u25B6"));
    p.drawText(kIconSound, Qt::AlignCenter, QStringLiteral("\u266A"));
    p.drawText(kIconOpen, Qt::AlignCenter, QStringLiteral("\u2026"));
    drawLabel(p, labelRow_);
}

void TMainWindow::DessinePageLecon(QPainter& p) {
    pageart::drawBackdrop(p, QColor(232, 214, 170), QColor(170, 130, 80));
    pageart::drawReturnIcon(p, QRect(menu_->summary.topLeft(), QSize(136, 93)).adjusted(0, 0, -38, -3),
                            SummaryPressed, false);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    for (size_t i = 0; i < menu_->buttons.size(); ++i) {
        const MenuButton& b = menu_->buttons[i];
        const bool pressed = pressedButton_ == static_cast<int>(i);
        pageart::drawPanel(p, b.zone, pressed, pressed ? QColor(110, 70, 40) : QColor(220, 190, 140));
        const bool done = settings_.InfosLecons[static_cast<size_t>(menu_->lessonRow * 15) + i] != 0;
        // Finished lessons in light green, the others in dark grey.
        p.setPen(pressed ? QColor(250, 250, 250) : done ? QColor(60, 150, 60) : QColor(50, 50, 50));
        f.setPixelSize(std::min(b.font - 8, b.zone.height() - 12));
        p.setFont(f);
        p.drawText(b.zone, Qt::AlignCenter,
                   QString::fromStdString(texts_.text(menu_->firstTitle + static_cast<int>(i), kLanguage)));
    }
    drawLabel(p, labelRow_);
}

void TMainWindow::AfficheMessage(QPainter& p) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(240, 240, 240));
    const QFontMetrics fm(f);
    // A written double quote shows as a space and a quote; lines end at CR.
    std::string text = interpreter_.LessonText;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '"' && text[i + 1] == '"')
            text[i] = ' ';
    for (char& c : text)
        if (c == '\t')
            c = ' ';
    int line = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t cr = text.find('\r', start);
        const bool last = cr == std::string::npos;
        const QString s = fromScript(text.substr(start, last ? std::string::npos : cr - start));
        const int y = kTextRect.top() + 4 + line * fm.height();
        const int x = kTextRect.left() + (kTextRect.width() - fm.horizontalAdvance(s)) / 2;
        p.drawText(x, y + fm.ascent(), s);
        if (last)
            break;
        start = cr + 2;
        ++line;
    }
}

void TMainWindow::DessinePageDeCours(QPainter& p) {
    pageart::drawLessonPage(p);
    pageart::drawMascot(p, kClip);
    pageart::drawReturnIcon(p, kReturnIcon, SummaryPressed, PreviousPressed);
    notebook_.draw(p, settings_, {message(12), message(13), message(14)});
    const LessonBoard& board = interpreter_.board;
    for (int f = 0; f < 8; ++f) {
        for (int r = 0; r < 8; ++r) {
            const Square s{f, r};
            const QRect sq = squareRect(s);
            if (!(DraggingPiece && s == dragFrom_) && !(s == hiddenSquare_))
                pageart::drawPiece(p, board.piece(s), sq);
            if (board.cross(s))
                pageart::drawCross(p, sq);
            if (board.circle(s))
                pageart::drawCircle(p, sq);
        }
    }
    for (const QRect& r : frames_) {
        p.setPen(QPen(QColor(255, 0, 0), 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    // A blinking square shows inverted on every other tick.
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const TClignote& b : board.blinks())
        if (b.count % 2 == 1)
            p.fillRect(QRect(pageart::squareOrigin(b.file, b.rank) - QPoint(0, 1), QSize(39, 39)), Qt::white);
    p.restore();
    if (movingAt_)
        pageart::drawPiece(p, movingCode_, QRectF(*movingAt_, QSizeF(39, 39)));
    if (DraggingPiece)
        pageart::drawPiece(p, dragCode_, QRectF(dragAt_ - QPoint(19, 33), QSizeF(39, 39)));
    if (arrowTip_)
        pageart::drawArrow(p, *arrowTip_);
    if (handAt_)
        pageart::drawHand(p, *handAt_);
    if (pointerAt_)
        pageart::drawCircle(p, QRect(*pointerAt_, QSize(39, 39)));
    const auto& pile = interpreter_.pile();
    if (!pile.empty() && (pile.back().type == 2 || pile.back().type == 8))
        pageart::drawClickIcon(p, kClickIcon, interpreter_.ClickIconLit);
    AfficheMessage(p);
}
