#pragma once

#include "selection/SortChoice.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

// "Sortierung ändern...": the key field, whether the list is sorted, and the
// field of the second column. The main window applies choice() after OK.
class Tf_Suchfilter : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Suchfilter(const Selection::SortChoice &current, QWidget *parent = nullptr);

    // A list without a selected entry keeps that field as it was.
    Selection::SortChoice choice() const;

private:
    Selection::SortChoice m_current;
    QCheckBox *cbSort = nullptr;
    QListWidget *lstFilter = nullptr;
    QCheckBox *cbPlus = nullptr;
    QListWidget *lbPlus = nullptr;
};
