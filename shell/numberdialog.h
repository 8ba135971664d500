#pragma once
// A prompt for a whole number: the caller's int is shown and, on OK,
// replaced by what was typed (an empty field gives 0). Callers check ranges.
#include <QDialog>

#include <string>

class QLineEdit;

class CNumberDialog : public QDialog {
public:
    CNumberDialog(QWidget* owner, int& value, const std::string& caption, const std::string& prompt);
    QLineEdit* field() const { return field_; }
    void accept() override;

private:
    int& value_;
    QLineEdit* field_;
};

// The number of up to nine typed digits; 0 for none.
int NumberOfDigits(const std::string& text);
