#pragma once

#include <QFrame>

class QLabel;

// The status bar: five panels, replaced by the current hint in lime on black
// while one shows.
class StatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget *parent = nullptr);

    QLabel *IDText;
    QLabel *pMarked;
    QLabel *lbDates1;
    QLabel *lbDates2;
    QLabel *pnAuswahl;

    // An empty hint brings the panels back.
    void showHint(const QString &hint);
    bool hintShown() const;
    QString hintText() const;
    // Both panels widen for a text that does not fit (seven-digit counts).
    void setIdText(const QString &text);
    // "n ma", grey for none.
    void setMarkedCount(int count);

    static constexpr int kIdTextWidth = 150;
    static constexpr int kMarkedWidth = 60;

private:
    QList<QLabel *> panels() const;
    QLabel *m_hint;
};
