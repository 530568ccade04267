#pragma once

#include "data/AddressBook.h"
#include "data/AddressView.h"

#include <utility>

// A book and a view that lists every live address of it, the first one
// current: for the rules that read what a list shows.
struct ListedBook {
    explicit ListedBook(AddressBook addresses = {}) : book(std::move(addresses))
    {
        view.rebuildNames({}, AddressView::Current::First);
    }
    ListedBook(const ListedBook &) = delete;
    ListedBook &operator=(const ListedBook &) = delete;

    AddressBook book;
    AddressView view{book};
};
