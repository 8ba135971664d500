#pragma once
// The wizard that connects the network game to the other program: choose a
// provider, host a new session or join one, give the names. On Finish the
// session is open and the local player created and recorded in the network
// game; on Cancel no session object is left.
#include <QWizard>

class QListWidget;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// Page ids, the dialog templates of the four pages.
enum WizardPage : int { PAGE_PROVIDER = 129, PAGE_JOIN_OR_HOST = 108, PAGE_JOIN = 149, PAGE_HOST = 131 };

class CSessionWizard : public QWizard {
public:
    explicit CSessionWizard(QWidget* parent = nullptr);
    void reject() override;
};

// Runs the wizard modally; the result is read from the network game.
int RunNetworkWizard();

// Shows a wizard error in a box with an empty caption.
void ShowWizardError(const char* english);

// The wizard's values under organisation "Corvane", application "Pellomar2".
void WriteRegistryString(const char* value, const std::string& data);
std::string ReadRegistryString(const char* value);

// 1 when the network game's network player is Black (the host plays White).
int PeerColourFlag();
