#pragma once

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The viewer's non-modal find dialog: text, whole word, match case, direction. It is
// created once per viewer and keeps its text between uses.
class TLogFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TLogFindDialog(QWidget* parent);

    QString findText() const;
    QTextDocument::FindFlags findFlags() const;

signals:
    void findNext(const QString& text, QTextDocument::FindFlags flags);

private:
    void updateFindButton();

    QLineEdit* eFindText;
    QCheckBox* cbWholeWord;
    QCheckBox* cbMatchCase;
    QRadioButton* rbUp;
    QRadioButton* rbDown;
    QPushButton* btnFindNext;
};
