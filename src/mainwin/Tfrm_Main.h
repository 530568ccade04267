#pragma once

#include "data/AddressBook.h"

#include <QMainWindow>

class QListWidget;

// The address book window. For now it shows the loaded name list only;
// searching, the detail panel and the commands follow.
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget *parent = nullptr);

    AddressBook &book() { return m_book; }
    // Loads the data file and lists its names.
    void loadAddresses();

private:
    AddressBook m_book;
    QListWidget *sgNames = nullptr;
};
