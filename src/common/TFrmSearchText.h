#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The small search window: a text with options. The order search, the barcode typed by
// hand and the nomenclature search use it; the caller sets the mode and reads the controls
// after an accepted result.
class TFrmSearchText : public QDialog
{
    Q_OBJECT

public:
    enum SearchMode
    {
        smNone = 0,    // no check
        smText = 1,    // text or ID search: "По ID" needs a number
        smBarcode = 2, // a barcode: twelve digits or blanks
    };

    explicit TFrmSearchText(QWidget* parent = nullptr);

    void setSearchMode(SearchMode mode) { m_mode = mode; }
    SearchMode searchMode() const { return m_mode; }

    QLineEdit* SText = nullptr;
    QCheckBox* fc = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;

    QString text() const;
    // "%text%" or "text%" by the options, empty when searching by ID.
    QString pattern() const;

    void btnFilterOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOptions();

    SearchMode m_mode = smNone;
    QPushButton* btnFilterOk = nullptr;
    QPushButton* UltraButton1 = nullptr;
};
