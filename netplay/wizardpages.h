/*
 * Each page keeps plain pointers to its input widgets, which Qt deletes with the page, and hands
 * them out through getters. The wizard calls the overrides to fill a page, enable its button,
 * check the input and choose what follows.
 */
#pragma once
// The four pages of the session wizard.
#include "platform/play/guid.h"

#include <QWizardPage>
#include <vector>

class QListWidget;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// Provider choice; Next makes a fresh session object for it.
class ProviderPage : public QWizardPage {
public:
    ProviderPage();
    void initializePage() override;
    bool validatePage() override;
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
    // GUIDs in the order of the rows of list_.
    std::vector<Guid> providers_;
};

// The branch: the checked button decides between the host and the join page.
class JoinOrHostPage : public QWizardPage {
public:
    JoinOrHostPage();
    int nextId() const override;
    void initializePage() override;
    QRadioButton* hostButton() const { return host_; }
    QRadioButton* joinButton() const { return join_; }

private:
    QRadioButton *host_, *join_;
};

// The sessions found, each with its players, and the player name.
class JoinSessionPage : public QWizardPage {
public:
    JoinSessionPage();
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override { return -1; }
    QTreeWidget* tree() const { return tree_; }
    QLineEdit* playerName() const { return name_; }

private:
    QTreeWidget* tree_;
    QLineEdit* name_;
};

class HostSessionPage : public QWizardPage {
public:
    HostSessionPage();
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    // Ends the wizard here: the default would go on to the next higher id, from 131 to 149, the
    // join page.
    int nextId() const override { return -1; }
    QLineEdit* sessionName() const { return session_; }
    QLineEdit* playerName() const { return name_; }

private:
    QLineEdit *session_, *name_;
};
