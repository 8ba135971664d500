/*
 * Checks printing at three levels: laying out text into positioned lines, a job that only records
 * what is drawn, and a job that prints to a real PDF through Qt. A job is driven in a fixed order:
 * startDoc, then startPage, drawing and endPage for each page, then endDoc or abortDoc. The PDF
 * tests share a fixture that gives them a folder of their own and collects the names of files
 * reported as failed, so they can check both what reached the disk and what was reported.
 */
#include "platform/print/deviceprintjob.h"
#include "platform/print/multilinetext.h"
#include "platform/print/recordingprintjob.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include "platform/print/printdialogs.h"

#include "tests/support/commandoutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using pm::print::LayoutMultilineText;
using pm::print::TextLine;

// Ten pixels a character.
int tenEach(const QString& s) {
    return 10 * int(s.size());
}

// Each line is centred by its own width: "abcd" measures 40, so it starts at 100 + (200 - 40) / 2
// = 180. The block's top is worked out from one line height however many lines there are, which is
// why two lines start at 220 as well. An offset of 5 puts the first line at 205 instead and leaves
// the horizontal centring alone. In the last case the tab and the first of the two quotes come out
// as spaces, so the text stays six characters wide and starts at 170.
TEST(MultilineText, CentredLinesStandUnderEachOtherAndOffsetReplacesCentring) {
    struct Case {
        const char* text;
        int offset;
        std::vector<std::pair<QPoint, QString>> lines;
    };
    const QRect box(100, 200, 200, 60); // lines of 20: centred blocks start (60 - 20) / 2 below the top
    const Case cases[] = {
        {"abcd", 0, {{{180, 220}, QStringLiteral("abcd")}}},
        {"ab\r\nabcdef", 0, {{{190, 220}, QStringLiteral("ab")}, {{170, 240}, QStringLiteral("abcdef")}}},
        {"ab\ncd", 5, {{{190, 205}, QStringLiteral("ab")}, {{190, 225}, QStringLiteral("cd")}}},
        {"a\tb\"\"c", 0, {{{170, 220}, QStringLiteral("a b \"c")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextLine> got =
            LayoutMultilineText(QString::fromUtf8(c.text), box, 20, true, false, c.offset, tenEach);
        // Stops the test on a wrong count, since the loop would otherwise index past the end of
        // the expected lines.
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].topLeft, c.lines[i].first);
            EXPECT_EQ(got[i].text, c.lines[i].second);
        }
    }
}

// Left-aligned lines share one top-left point, so the second is laid over the first instead of
// below it. Fitting shortens just the last line and leaves the first at its full 80 pixels,
// although the box is 55 wide.
TEST(MultilineText, LeftLinesAllStartAtTheCornerAndFitCutsTheLastOne) {
    const QRect box(10, 20, 55, 30);
    auto lines = LayoutMultilineText(QStringLiteral("abcdefgh\rabcdefgh"), box, 12, false, true, 0, tenEach);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].topLeft, QPoint(10, 20));
    EXPECT_EQ(lines[1].topLeft, QPoint(10, 20));
    EXPECT_EQ(lines[0].text, QStringLiteral("abcdefgh"));
    EXPECT_EQ(lines[1].text, QStringLiteral("abcde")); // 50 < 55, 60 is not
    // A width equal to the box's does not fit either.
    lines = LayoutMultilineText(QStringLiteral("abcdef"), QRect(0, 0, 60, 10), 10, false, true, 0, tenEach);
    EXPECT_EQ(lines[0].text, QStringLiteral("abcde"));
    // The same text and box without fitting keep all six characters.
    lines = LayoutMultilineText(QStringLiteral("abcdef"), QRect(0, 0, 60, 10), 10, false, false, 0, tenEach);
    EXPECT_EQ(lines[0].text, QStringLiteral("abcdef"));
}

TEST(RecordingPrintJob, KeepsPagesAndAnswersAsScripted) {
    pm::print::RecordingPrintJob job(4800, 6600);
    // The index counts from zero: the first endPage succeeds and the second returns -1.
    job.failingEndPage = 1;
    // Drawn before any page is open, so it must appear neither among the calls nor in the texts of
    // page 0.
    job.drawText("outside", QRect(0, 0, 10, 10), 10, Qt::black, false, false);
    EXPECT_EQ(job.startDoc("Pellomar II"), 1);
    job.startPage();
    job.drawText("first", QRect(0, 0, 10, 10), 10, Qt::black, false, false);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    job.drawImage(QRect(0, 0, 80, 80), picture);
    // copy() makes a deep copy with its own pixel buffer, so the equal buffer addresses checked
    // below can come only from the job comparing contents.
    job.drawImage(QRect(80, 0, 80, 80), picture.copy()); // the same picture is kept once
    EXPECT_EQ(job.endPage(), 1);
    job.startPage();
    EXPECT_EQ(job.endPage(), -1);
    job.abortDoc();
    const pm::print::PrintRecord& r = *job.record();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                                 "AbortDoc"}));
    // The page whose endPage failed is still kept in the record.
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(r.texts(0), (std::vector<std::string>{"first"}));
    EXPECT_EQ(r.imageCount(0), 2);
    // Item 0 of the page is the text, so the two pictures are items 1 and 2.
    EXPECT_EQ(r.pages[0][1].image.constBits(), r.pages[0][2].image.constBits());
    EXPECT_TRUE(r.aborted);
    EXPECT_FALSE(r.finished);
}

// A PDF job on a file in a folder of the test's own.
class PdfJob : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder. Ids
        // get reused, so an old folder of that name is removed first.
        dir = std::filesystem::path(::testing::TempDir()) / ("printpdf-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pm::print::SetFileErrorReporter([this](const std::string& f) { failed.push_back(f); });
    }
    void TearDown() override {
        // The reporter holds a pointer to this fixture and has to be cleared before the fixture is
        // destroyed.
        pm::print::SetFileErrorReporter({});
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<pm::print::DevicePrintJob> job(const std::filesystem::path& file) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(file.string()));
        return std::make_unique<pm::print::DevicePrintJob>(std::move(printer));
    }
    // The iterator gives names in no fixed order, so comparing with more than one expected name
    // would need sorting first.
    std::vector<std::string> folderContents() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path dir;
    std::vector<std::string> failed;
};

TEST_F(PdfJob, WritesItsPagesWhenTheDocumentEnds) {
    const auto file = dir / "game.pdf";
    auto j = job(file);
    ASSERT_GT(j->width(), 1000);
    ASSERT_EQ(j->startDoc("Pellomar II"), 1);
    for (const char* text : {"1. e2-e4 e7-e5", "2. g1-f3 b8-c6"}) {
        j->startPage();
        // Positions and sizes are fractions of the page, so the test does not depend on the
        // printer's resolution.
        j->drawText(text, QRect(j->width() / 20, j->height() / 20, j->width() / 2, j->height() / 30),
                    j->height() / 70, Qt::black, false, false);
        j->endPage();
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the end";
    }
    EXPECT_EQ(j->endDoc(), 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(pm::testing::PdfPageCount(file.string()), 2);
    const std::string text = pm::testing::CommandOutput("pdftotext -layout '" + file.string() + "' -");
    EXPECT_NE(text.find("1. e2-e4 e7-e5"), std::string::npos) << text;
    EXPECT_NE(text.find("2. g1-f3 b8-c6"), std::string::npos) << text;
    // The finished file stands alone: no temporary file is left beside it.
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"game.pdf"}));
    EXPECT_TRUE(failed.empty());
}

TEST_F(PdfJob, AnAbortedJobLeavesTheOldFileAndNoPartOfTheNewOne) {
    const auto file = dir / "game.pdf";
    std::ofstream(file) << "older";
    auto j = job(file);
    ASSERT_EQ(j->startDoc("Pellomar II"), 1);
    j->startPage();
    j->drawText("half", QRect(10, 10, 500, 100), 50, Qt::black, false, false);
    j->endPage();
    j->abortDoc();
    // Ending a job that was already aborted must not bring the file back.
    j->endDoc();
    // Destroys the job before the file is read, so that anything written on destruction would show
    // up too.
    j.reset();
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"game.pdf"}));
}

TEST_F(PdfJob, AFolderThatTakesNoFileFailsAtTheStartAndIsReported) {
    // The folder "missing" is never created, so the file cannot be opened.
    const auto file = dir / "missing" / "game.pdf";
    auto j = job(file);
    EXPECT_LE(j->startDoc("Pellomar II"), 0);
    EXPECT_EQ(failed, (std::vector<std::string>{file.string()}));
}

TEST_F(PdfJob, APreviewShowsItsPagesWithoutWritingThePdfFile) {
    // Where PDF is the only printer, the preview's pages are not a PDF job:
    // a folder that takes no file must not matter until the user prints.
    const auto file = dir / "missing" / "game.pdf";
    // Stays -1 if no visible preview is found, which differs from a preview with no pages.
    int shown = -1;
    // Queued before the preview opens, because the test goes on only after the preview has closed.
    // The timer fires inside the dialog's event loop, reads the page count and rejects the dialog,
    // which would otherwise wait for a user.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
                if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) shown = pages->pageCount();
                preview->reject();
            }
    });
    const auto draw = [](int width, int height) {
        pm::print::RecordingPrintJob job(width, height);
        job.startDoc("Pellomar II");
        for (const char* text : {"one", "two"}) {
            job.startPage();
            job.drawText(text, QRect(10, 10, width / 2, height / 20), height / 70, Qt::black, false, false);
            job.endPage();
        }
        job.endDoc();
        // The record is used after the job that filled it has gone out of scope.
        return job.record();
    };
    EXPECT_FALSE(pm::print::RunPrintPreview(nullptr, "Preview", "Pellomar II", file.string(), draw));
    EXPECT_EQ(shown, 2);
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(failed.empty()) << failed.front();
    EXPECT_TRUE(folderContents().empty());
}

} // namespace
