// The Qt dialogs over the game files' browsers: a list of games or
// positions with its page buttons, and the PGN header form.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

#include "gamefiles/chessbasebrowser.h"
#include "gamefiles/fenepdbrowser.h"
#include "gamefiles/pgndatabasebrowser.h"
#include "gamefiles/pgnheaderedit.h"
#include "platform/ui/messagebox.h"
#include "shell/dialogtexts.h"
#include "shell/gamefiledialogs.h"
#include "shell/mainframe.h"
#include "shell/texts.h"

namespace pm {
namespace {

// What a browsing list needs of its browser.
struct ListBrowser {
    std::function<QStringList()> rows;
    std::function<void()> first, previous, next;
    std::function<void(int)> select;
    std::function<QString()> status;
};

// A list of one page with First, Previous and Next; true on OK.
bool runListDialog(const std::string& title, ListBrowser b, const std::function<bool()>& onOk,
                   const std::function<void()>& onCancel = {}) {
    QDialog dialog(g_mainFrame);
    dialog.setWindowTitle(qs(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    auto* status = new QLabel(&dialog);
    auto* pages = new QHBoxLayout;
    layout->addWidget(list);
    layout->addWidget(status);
    layout->addLayout(pages);
    const auto refill = [&] {
        list->clear();
        list->addItems(b.rows());
        status->setText(b.status());
    };
    for (const auto& page : {std::pair{"|<", b.first}, std::pair{"<", b.previous}, std::pair{">", b.next}}) {
        auto* button = new QPushButton(QString::fromLatin1(page.first), &dialog);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&, step = page.second] {
            step();
            refill();
        });
        pages->addWidget(button);
    }
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        if (row >= 0) b.select(row);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(okCancelButtons(dialog));
    refill();
    dialog.resize(560, 420);
    while (dialog.exec() == QDialog::Accepted)
        if (onOk()) return true;
    if (onCancel) onCancel();
    return false;
}

// OK loads the chosen game; a refusal is shown and the list stays open.
template <typename Browser> bool runBrowser(Browser& browser, ListBrowser b, const std::string& path) {
    b.first = [&] { browser.First(); };
    b.previous = [&] { browser.Previous(); };
    b.next = [&] { browser.Next(); };
    b.status = [&] { return qs(browser.percentText()); };
    return runListDialog(path, b, [&] {
        auto done = browser.Ok();
        if (!done.ok()) ui::messageBox(g_mainFrame, done.error(), Text(ROW_PROGRAM_NAME), ui::BOX_OK);
        return done.ok();
    });
}

// One list line of a game: number, players, result, date and event.
template <typename Row> QStringList gameLines(const std::vector<Row>& rows, std::string Row::*when) {
    QStringList out;
    for (const Row& r : rows)
        out << QStringLiteral("%1  %2 - %3  %4  %5  %6")
                   .arg(r.number)
                   .arg(qs(r.white), qs(r.black), qs(r.result), qs(r.*when), qs(r.event));
    return out;
}

bool pgnDatabaseDialog(const std::string& path, int slot) {
    PgnDatabaseBrowser browser(path, slot);
    if (!browser.opened()) return false;
    if (browser.loadedAtOnce()) return true;
    ListBrowser b;
    b.rows = [&] { return gameLines(browser.rows(), &PgnListRow::date); };
    b.select = [&](int row) { browser.SelectRow(row); };
    return runBrowser(browser, b, path);
}

bool chessBaseDialog(const std::string& path, int slot) {
    ChessBaseBrowser browser(path, slot);
    if (!browser.opened()) return false;
    ListBrowser b;
    b.rows = [&] { return gameLines(browser.rows(), &CbfListRow::year); };
    b.select = [&](int row) { browser.SelectRow(row); };
    return runBrowser(browser, b, path);
}

bool fenEpdDialog(const std::string& path, int slot) {
    FenEpdBrowser browser(path, slot);
    ListBrowser b;
    b.rows = [&] {
        QStringList out;
        for (const std::string& line : browser.page())
            out << qs(line);
        return out;
    };
    b.first = [&] { browser.First(); };
    b.previous = [&] { browser.Previous(); };
    b.next = [&] { browser.Next(); };
    b.select = [&](int row) { browser.Select(row); };
    b.status = [&] { return qs(browser.percentText()); };
    return runListDialog(
        path, b,
        [&] {
            auto done = browser.Ok();
            if (!done.ok()) ui::messageBox(g_mainFrame, done.error(), Text(ROW_PROGRAM_NAME), ui::BOX_OK);
            return done.ok();
        },
        [&] { browser.Cancel(); });
}

bool pgnHeaderDialog(PgnHeader& header, PgnTagOptions& switches, int) {
    PgnHeaderEdits edits = StartHeaderEdits(header, switches);
    QDialog dialog(g_mainFrame);
    dialog.setWindowTitle(QStringLiteral("PGN"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    struct Field {
        const char* tag;
        std::string* value;
        int option;
    };
    const Field fields[] = {
        {"Event", &edits.event, PgnTagOptions::EVENT},
        {"Site", &edits.site, PgnTagOptions::SITE},
        {"Date", &edits.date, PgnTagOptions::DATE},
        {"Round", &edits.round, PgnTagOptions::ROUND},
        {"White", &edits.white, PgnTagOptions::WHITE},
        {"Black", &edits.black, PgnTagOptions::BLACK},
        {"ECO", &edits.eco, PgnTagOptions::ECO},
        {"WhiteElo", &edits.whiteElo, PgnTagOptions::WHITE_ELO},
        {"BlackElo", &edits.blackElo, PgnTagOptions::BLACK_ELO},
    };
    std::vector<std::pair<QLineEdit*, QCheckBox*>> widgets;
    for (const Field& f : fields) {
        auto* row = new QHBoxLayout;
        auto* edit = new QLineEdit(qs(*f.value), &dialog);
        auto* on = new QCheckBox(&dialog);
        on->setChecked(edits.switches.on[f.option] != 0);
        row->addWidget(on);
        row->addWidget(edit);
        form->addRow(QString::fromLatin1(f.tag), row);
        widgets.emplace_back(edit, on);
    }
    auto* result = new QComboBox(&dialog);
    result->addItems(
        {QStringLiteral("1-0"), QStringLiteral("0-1"), QString::fromUtf8("½-½"), QStringLiteral("*")});
    result->setCurrentIndex(edits.result - 1);
    form->addRow(QStringLiteral("Result"), result);
    layout->addWidget(okCancelButtons(dialog));
    if (dialog.exec() != QDialog::Accepted) return false;
    for (size_t i = 0; i < widgets.size(); ++i) {
        *fields[i].value = widgets[i].first->text().toStdString();
        edits.switches.on[fields[i].option] = widgets[i].second->isChecked() ? 1 : 0;
    }
    edits.result = result->currentIndex() + 1;
    ApplyHeaderEdits(edits, header, switches);
    return true;
}

} // namespace

GameFileDialogs& gameFileDialogs() {
    static GameFileDialogs dialogs;
    return dialogs;
}

void installQtGameFileDialogs() {
    GameFileDialogs& d = gameFileDialogs();
    d.pgnDatabase = pgnDatabaseDialog;
    d.chessBase = chessBaseDialog;
    d.fenEpd = fenEpdDialog;
    d.pgnHeader = pgnHeaderDialog;
}

} // namespace pm
