/*
 * Shows a fixed-size box with title, credits, a picture and two animated sprites. The constructor
 * loads the bitmaps and composes two images: background_, which stays without sprites, and
 * surface_, which carries them. Each timer tick restores a sprite's cell from the first, draws the
 * next frame on the second and asks for a repaint, so paintEvent only has to copy pixels. The two
 * sprites run through their frames in opposite directions.
 */
#include "shell/caboutdialog.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimerEvent>

#include "board2d/cdib.h"
#include "board2d/cspritebitmap.h"
#include "platform/gdi/devicecontext.h"
#include "shell/dialogtexts.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace {

constexpr int kRowCredits = 19;
constexpr int kAnimationTimer = 1, kAnimationMs = 100;
constexpr int kSheet256 = 111, kSheetTrueColour = 112, kBanner = 186, kPicture = 110;
constexpr QSize kClient(351, 292);
constexpr QRect kTitle(78, 8, 195, 44), kPlaceholder(20, 58, 311, 70), kFrame(20, 134, 110, 110),
    kCredits(142, 134, 189, 110), kOk(138, 256, 75, 26);

} // namespace

// Each counter starts at a random frame from 0 to kFrames - 1, independently of the other.
CAboutDialog::CAboutDialog(QWidget* owner)
    : QDialog(owner), leftCounter_(QRandomGenerator::global()->bounded(kFrames)),
      rightCounter_(QRandomGenerator::global()->bounded(kFrames)), placeholder_(new QLabel(this)),
      pictureFrame_(new QFrame(this)), timers_(this) {
    setWindowTitle(pm::rowText(pm::ROW_PROGRAM_NAME));
    setFixedSize(kClient);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("1146"));
    title->setText(QString::fromStdString(pm::formatText("%s  ( %s )", {pm::Text(pm::ROW_PROGRAM_NAME),
                                                                          std::string(pm::kSettingsVersion)})));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.35);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(kTitle);

    // Only its place matters: the banner is drawn there.
    placeholder_->setGeometry(kPlaceholder);
    placeholder_->hide();
    pictureFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pictureFrame_->setGeometry(kFrame);

    auto* credits = new QLabel(pm::rowText(kRowCredits), this);
    credits->setObjectName(QStringLiteral("1173"));
    credits->setWordWrap(true);
    credits->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    credits->setGeometry(kCredits);

    auto* ok = new QPushButton(pm::rowText(pm::kRowOk), this);
    ok->setDefault(true);
    ok->setGeometry(kOk);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // A screen depth that uses a palette gets the 256-colour sheet, any other the true-colour one.
    const bool palette = pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth());
    sprite_ = std::make_unique<CSpriteBitmap>(nullptr, std::to_string(palette ? kSheet256 : kSheetTrueColour),
                                              kFrames, 1, true, false);
    banner_ = std::make_unique<CDib>(nullptr, std::to_string(kBanner), true);
    picture_ = std::make_unique<CDib>(nullptr, std::to_string(kPicture), true);
    // Has to follow the three loads above, since it draws from all of them.
    composeBackground();
}

CAboutDialog::~CAboutDialog() = default;

void CAboutDialog::composeBackground() {
    background_ = QImage(kClient, QImage::Format_RGB32);
    background_.fill(palette().color(QPalette::Window));
    pm::gdi::DeviceContext dc(&background_);
    // Inset by 5 pixels: the banner starts at (25, 63) and the picture below at (25, 139).
    banner_->Draw(dc, kPlaceholder.x() + 5, kPlaceholder.y() + 5);
    picture_->Draw(dc, kFrame.x() + 5, kFrame.y() + 5);
    // Copied before the sprites are drawn, so background_ keeps the pixels that drawSprite puts
    // back.
    surface_ = background_;
    drawSprite(leftAt_, leftCounter_ % kFrames);
    drawSprite(rightAt_, rightCounter_ % kFrames);
}

void CAboutDialog::drawSprite(QPoint at, int frame) {
    // With an empty sheet the box simply stays still.
    if (sprite_->IsEmpty()) return;
    // QRect's right and bottom are inclusive, hence the <= in the loops: a cell 40 wide at x 10
    // covers 10 to 49.
    const QRect cell(at, QSize(sprite_->CellWidth(), sprite_->CellHeight()));
    // The background kept at the first paint goes back under each frame.
    for (int y = cell.top(); y <= cell.bottom() && y < surface_.height(); ++y)
        for (int x = cell.left(); x <= cell.right() && x < surface_.width(); ++x)
            surface_.setPixel(x, y, background_.pixel(x, y));
    pm::gdi::DeviceContext dc(&surface_);
    sprite_->Draw(dc, at.x(), at.y(), frame);
    update(cell);
}

void CAboutDialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_, event->rect());
    // The animation starts with the first paint, and the flag keeps later paints from restarting
    // the timer.
    if (timerStarted_) return;
    timerStarted_ = true;
    timers_.start(kAnimationTimer, kAnimationMs);
}

void CAboutDialog::timerEvent(QTimerEvent* event) {
    if (timers_.idOf(*event) != kAnimationTimer) return QDialog::timerEvent(event);
    OnTimer();
}

void CAboutDialog::OnTimer() {
    // Draws before stepping, so the first tick repeats the frames composeBackground already drew.
    drawSprite(leftAt_, leftCounter_ % kFrames);
    if (++leftCounter_ > kCounterWrap) leftCounter_ = 0;
    drawSprite(rightAt_, rightCounter_ % kFrames);
    // Wrapping right after the decrement keeps the counter from staying at -1, which the modulo
    // would turn into a negative frame number.
    if (--rightCounter_ < 0) rightCounter_ = kCounterWrap;
}
