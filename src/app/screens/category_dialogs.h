#pragma once

#include "theme/app_theme.h"
#include "widgets/click_on_return.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;

// A flat text button of the dialogs; Return acts once, like a click.
class DialogTextButton : public QPushButton {
    Q_OBJECT
public:
    DialogTextButton(const QColor &color, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "Remove this category?" under the raw id, with Cancel and Remove.
class RemoveCategoryDialog : public QWidget {
    Q_OBJECT
public:
    RemoveCategoryDialog(const QString &id, QWidget *parent = nullptr);

    QString titleText() const;
    QLabel *messageLabel() const { return m_message; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *removeButton() const { return m_remove; }

    static constexpr int kDialogWidth = 340;

signals:
    void answered(bool remove);

private:
    QWidget *m_title;
    QLabel *m_message;
    DialogTextButton *m_cancel;
    DialogTextButton *m_remove;
};

// A name entry under "New Category", with Cancel and Add. Return in the entry
// adds.
class AddCategoryDialog : public QWidget {
    Q_OBJECT
public:
    AddCategoryDialog(const AppColors &colors, QWidget *parent = nullptr);

    QLineEdit *entry() const { return m_entry; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *addButton() const { return m_add; }

    static constexpr int kDialogWidth = 340;

signals:
    // The entry's text as typed; empty names are the caller's to refuse.
    void submitted(const QString &text);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_entry;
    DialogTextButton *m_cancel;
    DialogTextButton *m_add;
};
