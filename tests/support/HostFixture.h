#pragma once

#include "data/Address.h"
#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/PeopleBook.h"
#include "support/TestHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>

// A program folder and a TestHost with the shared settings read and the
// addresses given, as the window has them at start: a command group's own
// tests construct the group with `host`. Person describes one address; its
// fill() sets the fields.
template <typename Person>
class HostFixture : public ::testing::Test {
protected:
    HostFixture() { readSettings(); }

    // Records with IDs 1, 2, … and fixed time stamps, in the order given;
    // every one listed, the first current.
    void fillBook(std::initializer_list<Person> people)
    {
        host.addresses = peopleBook(people); // the book keeps its listeners
        host.listed.rebuildNames({}, AddressView::Current::First);
    }

    // Through the settings file of the run.
    void setting(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(host.testServices.settingsFile.edit([&](IniFile &ini) {
            ini.writeString(section, key, value);
            return ini.save();
        }));
    }

    // The shared settings from the settings file, as the window reads them
    // at start (again after a test changed the file).
    void readSettings()
    {
        host.testServices.settingsFile.read(
            [this](const IniFile &ini) { host.testServices.settings.read(ini); });
    }

    // A control of the window given.
    template <typename T> static T *child(const char *name, QWidget *in)
    {
        T *w = in->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString currentName()
    {
        const TAdresse *a = host.listed.current();
        return a ? (*a)[fName] : QString();
    }

    QStringList listedNames()
    {
        QStringList out;
        const TMyStrList &names = host.listed.names();
        for (int i = 0; i < names.count(); ++i)
            out << names.strings(i);
        return out;
    }

    TempProgramDir dir;
    TestHost host;
    ScriptedDialogs &dialogs = host.testServices.dialogs;
};
