#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The name list as the window shows it and the current address. What the
// list holds and which address is current belong to the address book; this
// is how the window shows them: the category box, the search box, the
// selection shown, the detail panel.
class HostView {
public:
    virtual ~HostView() = default;

    // Makes the address with the ID current and shows it; a view that does
    // not hold it gives way to one that does. false when no live address
    // has the ID.
    virtual bool showAddress(qint32 id) = 0;
    // The detail panel and status bar show the current address anew.
    virtual void refreshCurrent() = 0;
    // The name list, detail panel and status bar after addresses were added
    // or changed outside the list's own commands; the first entry is current.
    virtual void refreshAddresses() = 0;

    // The text of the search box.
    virtual QString searchText() = 0;
    // Whether the view shows only the marked addresses.
    virtual bool onlyMarked() = 0;
    // What the next view shows, without showing it now.
    virtual void setOnlyMarked(bool onlyMarked) = 0;
    // The view shown applied again: all its addresses, or only the marked
    // ones (a selection or find result gives way to every address then).
    virtual void showView(bool onlyMarked) = 0;
    // Only the marked addresses of the view, as the select switch does; says
    // so and keeps the view when none is marked.
    virtual void showMarkedOnly() = 0;
    // The records as the name list, under the selection name (a selection
    // or find result instead of a category view).
    virtual void showRecords(const std::vector<int> &records, const QString &selectionName) = 0;

    // The category view shown; empty while a selection or find result is.
    virtual QString shownCategory() = 0;
    // The categories the category box offers (without the entry for all).
    virtual QStringList categories() = 0;
    // The category box with these; its entry stays selected when still
    // listed, else the first.
    virtual void setCategories(const QStringList &list) = 0;
    // The category box read anew from the settings; the view shown stays.
    virtual void refreshCategories() = 0;

    // The name list's columns and order; showAgain shows the view with
    // them before the window lays itself out again.
    virtual void setSortOrder(const QString &searchField1, const QString &searchField2,
                              bool sorted, const std::function<void()> &showAgain) = 0;
};
