#pragma once
// The options of the diagram sheets: the first and last positions (plies
// from the start), five page formats, the analysis lines, and a preview of
// the sheets as they stand. The record's first move is -1 unless OK ends it.
#include <QDialog>

#include <functional>

#include "shell/printoptions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CPrintOptionsDialog : public QDialog {
public:
    // Shows the sheets of the options; true when they were printed from there.
    using Preview = std::function<bool(const pm::PrintOptions&)>;

    CPrintOptionsDialog(QWidget* parent, pm::PrintOptions* options, Preview preview = {});

    void OnFormat(int index);
    void OnAnalysis();
    void accept() override;
    void OnPreview();

    QLineEdit* firstField() const { return first_; }
    QLineEdit* lastField() const { return last_; }
    QRadioButton* format(int index) const { return formats_[index]; }
    QCheckBox* analysisBox() const { return analysis_; }
    QPushButton* previewButton() const { return previewButton_; }

private:
    void OnInitDialog();
    // The options as the fields show them now.
    pm::PrintOptions current() const;

    pm::PrintOptions* options_;
    Preview preview_;
    QLineEdit* first_;
    QLineEdit* last_;
    QCheckBox* analysis_;
    QCheckBox* quickPrint_;
    QRadioButton* formats_[5];
    QPushButton* previewButton_ = nullptr;
};
