#pragma once

#include "data/AddressBook.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/PeopleBook.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include <memory>

// A program folder with a data file and the main window started on it.
// Person describes one address of the book; its fill() sets the fields.
template <typename Person>
class MainWindowFixture : public ::testing::Test {
protected:
    // Records with IDs 1, 2, … and fixed time stamps, in the order given.
    void writeBook(std::initializer_list<Person> people)
    {
        ASSERT_EQ(DataFile::writeFile(dir.file(QStringLiteral("VLD20.HDB")), peopleBook(people)),
                  0);
    }

    // Through the settings file of the run: also while the window is open.
    void setting(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(services.settingsFile.edit([&](IniFile &ini) {
            ini.writeString(section, key, value);
            return ini.save();
        }));
    }

    Tfrm_Main &start(const QString &argument = QString())
    {
        window = std::make_unique<Tfrm_Main>(services);
        window->startUp(argument);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // A control of the window, or of another window given.
    template <typename T> T *child(const char *name, QWidget *in = nullptr)
    {
        T *w = (in ? in : window.get())->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString currentName()
    {
        const TAdresse *a = window->list().current();
        return a ? (*a)[fName] : QString();
    }

    QStringList listedNames()
    {
        QStringList out;
        const TMyStrList &names = window->list().names();
        for (int i = 0; i < names.count(); ++i)
            out << names.strings(i);
        return out;
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    std::unique_ptr<Tfrm_Main> window;
};
