/*
 * Drives the session wizard through its pages as a user would, against real sessions made with
 * PlaySession, and checks the network object, the player and the stored settings that result.
 * Leaving the provider page creates the network object, the choice page leads to hosting or
 * joining, and Finish creates the player in game slot 2. Cancelling must leave no network object
 * behind. A session's name begins with the colour its joiner will play, B or W, which the join
 * page uses to filter its list.
 */
#include "netfixture.h"

#include "netplay/sessionwizard.h"
#include "netplay/wizardpages.h"
#include "platform/core/keystate.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>

namespace {

// Gives each test an open network game in slot 2 and an empty settings folder, so that names
// stored by one test, or by the user's own program, can't fill in the pages of another.
class WizardTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        settingsDir_ = QDir::tempPath() + QStringLiteral("/pm-wizard-%1").arg(QCoreApplication::applicationPid());
        QDir(settingsDir_).removeRecursively();
        // QSettings::setPath affects only objects created afterwards, so both formats are
        // redirected before a wizard exists.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_);
        open(2);
        g_networkGame = 2;
    }
    void TearDown() override {
        // The key provider and the peer's colour are globals that would otherwise carry over into
        // the next test.
        pm::setKeyStateProvider(nullptr);
        g_peerIsBlack = 0;
        QDir(settingsDir_).removeRecursively();
        NetTest::TearDown();
    }
    // The network player's colour, as the players dialog sets it before the
    // wizard runs: the game still has its old players then.
    void peerPlays(int side) {
        g_peerIsBlack = side;
        g_games[2]->playerType[0] = PT_HUMAN;
        g_games[2]->playerType[1] = PT_COMPUTER;
    }
    QString settingsDir_;
};

TEST_F(WizardTest, HostingCreatesTheSessionAndThePlayer) {
    peerPlays(1);
    CSessionWizard w;
    w.show();
    EXPECT_EQ(w.currentId(), PAGE_PROVIDER);
    auto* provider = static_cast<ProviderPage*>(w.page(PAGE_PROVIDER));
    EXPECT_EQ(provider->list()->currentRow(), 0) << "no stored provider: the first";
    w.next();
    ASSERT_EQ(w.currentId(), PAGE_JOIN_OR_HOST);
    EXPECT_EQ(NetIsCreated(), 1);
    w.next();
    ASSERT_EQ(w.currentId(), PAGE_HOST);
    auto* hostPage = static_cast<HostSessionPage*>(w.page(PAGE_HOST));
    // The page is complete only when both names are filled in; the session name alone is not
    // enough.
    EXPECT_FALSE(hostPage->isComplete());
    hostPage->sessionName()->setText(QStringLiteral("piątek"));
    EXPECT_FALSE(hostPage->isComplete());
    hostPage->playerName()->setText(QStringLiteral("Ola"));
    ASSERT_TRUE(hostPage->isComplete());
    w.back();
    EXPECT_EQ(w.currentId(), PAGE_JOIN_OR_HOST) << "back from hosting lands on the choice";
    w.next();
    // A click on a disabled button does nothing, so this works only because the page is complete.
    // The names typed before going back are still there.
    w.button(QWizard::FinishButton)->click();
    EXPECT_EQ(g_games[2]->ownPlayerCreated, 1);
    EXPECT_EQ(g_games[2]->ownName, "Ola");
    EXPECT_NE(g_localPlayerId, 0u);
    ASSERT_NE(NetSessionObject(), nullptr);
    EXPECT_TRUE(NetSessionObject()->isHost());

    // A second, independent session object searches as a joiner would, which shows the name that
    // is really announced and not just what the page holds.
    std::vector<pm::play::SessionInfo> found;
    pm::play::PlaySession finder(kApplicationGuid);
    pm::testing::SearchUntilFound(finder, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Bpiątek") << "the joiner will play Black";

    QSettings s(QStringLiteral("Corvane"), QStringLiteral("Pellomar2"));
    // A GUID in text form has 32 digits and 4 hyphens, and the two braces bring it to 38
    // characters.
    EXPECT_EQ(s.value(QStringLiteral("ServiceProvider")).toString().size(), 38);
    EXPECT_EQ(s.value(QStringLiteral("PlayerName")).toString(), QStringLiteral("Ola"));
    EXPECT_EQ(s.value(QStringLiteral("SessionName")).toString(), QStringLiteral("piątek"));

    // The next run offers the stored names again.
    CSessionWizard again;
    // This wizard is never shown, so the stored names must already be in the fields once it is
    // constructed.
    auto* page = static_cast<HostSessionPage*>(again.page(PAGE_HOST));
    EXPECT_EQ(page->sessionName()->text(), QStringLiteral("piątek"));
    EXPECT_EQ(page->playerName()->text(), QStringLiteral("Ola"));
}

TEST_F(WizardTest, JoiningSeesSessionsOfItsColourAndJoinsThroughAPlayer) {
    pm::play::PlaySession other(kApplicationGuid);
    ASSERT_EQ(other.host("Bsobota"), S_OK);
    DPID hostId = 0;
    // The session needs a player of its own, since the join page lists players as children of
    // their session.
    ASSERT_EQ(other.createPlayer("Piotr", &hostId), S_OK);
    struct Case {
        int peerSide;
        bool shift;
        int sessions;
    };
    // A "B" session is for a joiner who plays Black, so whose peer is White.
    for (Case c : {Case{0, false, 1}, Case{1, false, 0}, Case{1, true, 1}}) {
        SCOPED_TRACE(c.peerSide * 10 + c.shift);
        peerPlays(c.peerSide);
        // Stands in for the keyboard and must be set before the join page opens. With peer side 1
        // the user plays White, so the B session is hidden (0 rows) unless Shift is held (1 row).
        pm::setKeyStateProvider([&](pm::Key k) { return k == pm::Key::Shift && c.shift; });
        CSessionWizard w;
        w.show();
        w.next();
        static_cast<JoinOrHostPage*>(w.page(PAGE_JOIN_OR_HOST))->joinButton()->setChecked(true);
        w.next();
        ASSERT_EQ(w.currentId(), PAGE_JOIN);
        auto* join = static_cast<JoinSessionPage*>(w.page(PAGE_JOIN));
        ASSERT_EQ(join->tree()->topLevelItemCount(), c.sessions);
        if (!c.sessions) {
            w.reject();
            EXPECT_EQ(NetIsCreated(), 0) << "cancel leaves no object";
            continue;
        }
        QTreeWidgetItem* session = join->tree()->topLevelItem(0);
        // The leading colour letter is stripped for display: Bsobota is listed as sobota.
        EXPECT_EQ(session->text(0), QStringLiteral("sobota"));
        ASSERT_EQ(session->childCount(), 1);
        EXPECT_EQ(session->child(0)->text(0), QStringLiteral("Piotr"));
        // An earlier pass has stored the player name, which a new wizard offers again, so the
        // field is emptied to test the incomplete case.
        join->playerName()->clear();
        EXPECT_FALSE(join->isComplete());
        join->playerName()->setText(QStringLiteral("Ola"));
        // The player's row is selected, not the session's, and that has to be enough to join the
        // session above it.
        join->tree()->setCurrentItem(session->child(0));
        ASSERT_TRUE(join->isComplete());
        w.button(QWizard::FinishButton)->click();
        EXPECT_EQ(g_games[2]->ownPlayerCreated, 1);
        ASSERT_TRUE(pm::play::waitUntil([&] { return other.remotePlayer() != 0; }, 1000));
        // The wizard's session ends here and the flag is reset by hand. Waiting until the host has
        // seen the player leave keeps the next pass from finding a second player under the
        // session, where one child is expected.
        NetShutdown();
        g_games[2]->ownPlayerCreated = 0;
        pm::play::waitUntil([&] { return other.remotePlayer() == 0; }, 1000);
    }
}

TEST_F(WizardTest, AVanishedSessionKeepsTheUserOnTheJoinPage) {
    // Held by pointer so that the session can be destroyed while the wizard still lists it. With
    // the peer playing Black the user is White, so a W session shows without Shift.
    auto other = std::make_unique<pm::play::PlaySession>(kApplicationGuid);
    ASSERT_EQ(other->host("Wniedziela"), S_OK);
    peerPlays(1);
    CSessionWizard w;
    w.show();
    w.next();
    static_cast<JoinOrHostPage*>(w.page(PAGE_JOIN_OR_HOST))->joinButton()->setChecked(true);
    w.next();
    auto* join = static_cast<JoinSessionPage*>(w.page(PAGE_JOIN));
    ASSERT_EQ(join->tree()->topLevelItemCount(), 1);
    join->playerName()->setText(QStringLiteral("Ola"));
    // The session goes away only after the list is filled, so Finish tries to join an entry that
    // is no longer there. The wizard must report this, stay on the page and create no player.
    other.reset();
    w.button(QWizard::FinishButton)->click();
    EXPECT_TRUE(host.log.contains("message : Session join failed"));
    EXPECT_EQ(w.currentId(), PAGE_JOIN);
    EXPECT_EQ(g_games[2]->ownPlayerCreated, 0);
    w.reject();
    EXPECT_EQ(NetIsCreated(), 0);
}

TEST_F(WizardTest, AStoredProviderIsPreselectedAndCancelLeavesNothing) {
    WriteRegistryString("ServiceProvider", "{00000000-0000-0000-0000-000000000001}");
    CSessionWizard w;
    w.show();
    EXPECT_EQ(static_cast<ProviderPage*>(w.page(PAGE_PROVIDER))->list()->currentRow(), 0);
    w.next();
    EXPECT_EQ(NetIsCreated(), 1);
    // Going back and forward passes the provider page twice, and there must still be one object,
    // which the cancel below then removes.
    w.back();
    w.next();
    EXPECT_EQ(NetIsCreated(), 1) << "going forward again makes a fresh object";
    w.reject();
    EXPECT_EQ(NetIsCreated(), 0);
    EXPECT_EQ(g_games[2]->ownPlayerCreated, 0);
}

} // namespace
