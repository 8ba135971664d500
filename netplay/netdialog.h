#pragma once
// The network window: two mirrored chat boxes (every change of the input is
// sent whole and replaces the peer's box), sounds from the wave folders to
// hear here or play at the peer, and sending a file in acknowledged chunks.
#include "platform/ui/windowplacement.h"

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// What the window needs of the shell, installed by it: the stored placement
// under "Net" and the owner window.
struct NetDialogHooks {
    std::function<bool(pm::ui::WindowPlacement&)> readPlacement;
    std::function<void(const pm::ui::WindowPlacement&)> writePlacement;
    std::function<QWidget*()> owner;
};
NetDialogHooks& netDialogHooks();

class CNetDialog : public QDialog {
public:
    // The one window, or null.
    static CNetDialog* instance();
    static CNetDialog* Create(QWidget* owner);

    void RefreshTexts();
    void ShowPeerTitle();
    void SetPeerText(const std::string& text);
    void AddWaveFiles(const std::string& folder);
    void EnableSend();
    void DisableSend();
    void SetProgress(int percent);
    void ShowTransferFailure();
    void ShowTransferTime(int percent);
    void SavePlacement();
    void DestroyWindow();

    void OnInputChanged();
    void OnTestSound();
    void OnSendSound();
    void OnSendFile();

    QPlainTextEdit* input() const { return input_; }
    QPlainTextEdit* peerText() const { return peer_; }
    QListWidget* sounds() const { return sounds_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* times() const { return times_; }
    QPushButton* sendFileButton() const { return sendFile_; }
    QPushButton* sendSoundButton() const { return sendSound_; }

    // Escape and Enter hide the window; it stays the one instance.
    void reject() override { hide(); }
    void accept() override { hide(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit CNetDialog(QWidget* owner);
    ~CNetDialog() override;
    // Runs the pump until done() or the time is up; false on time-out.
    bool waitFor(const std::function<bool()>& done, uint32_t timeoutMs);

    QLabel *title_, *soundsLabel_, *times_;
    QPlainTextEdit *input_, *peer_;
    QPushButton *hear_, *sendSound_, *sendFile_;
    QListWidget* sounds_;
    QProgressBar* progress_;
};

// The name a file is offered under: the last component of its path, cut
// to the message's field with its extension kept.
std::string OfferedFileName(const std::string& path);

// "0%d" below 10, else "%d".
std::string FormatTwoDigits(int value);
