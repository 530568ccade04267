#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window, shown while the uninstaller deletes.
class Tf_Progress : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Progress(QWidget *parent);
    void start(int maximum);
    void step(const QString &file);

private:
    QLabel *pnFrom = nullptr;
    QLabel *pnTo = nullptr;
    QLabel *lbTo = nullptr;
    QProgressBar *Gauge1 = nullptr;
};
