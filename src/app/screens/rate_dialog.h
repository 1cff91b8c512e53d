#pragma once

#include "theme/app_theme.h"

#include <QWidget>

class FilledButton;
class QLabel;
class QPushButton;

// The rating prompt's content: logo, title, message and three answers. The
// dialog frame around it (surface, radius 24, padding 24) is the overlay's.
class RateDialog : public QWidget {
    Q_OBJECT
public:
    enum class Answer { RateNow, Later, Never };
    Q_ENUM(Answer)

    RateDialog(const AppColors &colors, QWidget *parent = nullptr);

    // The dialog's width, padding included; the texts wrap inside it.
    static constexpr int kDialogWidth = 340;

    FilledButton *rateNowButton() const { return m_rateNow; }
    QPushButton *laterButton() const { return m_later; }
    QPushButton *neverButton() const { return m_never; }

signals:
    void answered(RateDialog::Answer answer);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_logo;
    QLabel *m_title;
    QLabel *m_message;
    FilledButton *m_rateNow;
    QPushButton *m_later;
    QPushButton *m_never;
};
