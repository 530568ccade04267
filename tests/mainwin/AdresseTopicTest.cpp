/*
 * Checks how the current address is published as named text items. Item names are looked up
 * without regard to case; an unknown name gives no value, while a known item without content gives
 * an empty string. refresh copies the values out of the view, and value answers from that copy, so
 * a change in the book shows only after the next refresh.
 */
#include "mainwin/AdresseTopic.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(AdresseTopic, ItemsNameTheirFields)
{
    // "Anrede" is the form of address, such as "Frau", and not the field fAnrede; the salutation
    // line has the item name "AnredeText".
    const struct { const char *item; Field field; } cases[] = {
        {"Name", fName}, {"Strasse", fStrasse}, {"Anrede", fAnredeKopf},
        {"AnredeText", fAnrede}, {"anredetext", fAnrede}, {"EMAIL", feMail},
        {"eMail2", feMail2}, {"Feld8", fFeld8}, {"Handy", fHandy}, {"Info", fInfo},
    };
    for (const auto &c : cases) {
        const std::optional<Field> field = adresseItemField(QString::fromLatin1(c.item));
        ASSERT_TRUE(field.has_value()) << c.item;
        EXPECT_EQ(*field, c.field) << c.item;
    }
    // Only the listed fields are published, under their item names.
    for (const char16_t *miss : {u"ID", u"AnredeKopf", u"Straße", u"PicturePath", u"CreateTime",
                                 u"NextRemind", u""})
        EXPECT_FALSE(adresseItemField(miss).has_value()) << QString::fromUtf16(miss).toStdString();

    // A field listed under two names would make the set smaller than the list.
    QSet<int> fields;
    for (const AdresseItem &item : adresseItems())
        fields.insert(item.field);
    EXPECT_EQ(adresseItems().size(), 34u);
    EXPECT_EQ(fields.size(), 34) << "every item has a field of its own";
}

TEST(AdresseTopic, ValuesAreTrimmedAndInfoKeepsItsBreaks)
{
    TAdresse a;
    a.set(fName, QStringLiteral("  Berger "));
    a.set(fInfo, QStringLiteral(" erste") + kInfoLineBreak + QStringLiteral("zweite ")
               + kInfoLineBreak);
    EXPECT_EQ(adresseItemValue(a, fName), QStringLiteral("Berger"));
    // Only the blank at the very start goes. The one before the last break stays, and so does that
    // break, although it ends the text.
    EXPECT_EQ(adresseItemValue(a, fInfo),
              QStringLiteral("erste") + kInfoLineBreak + QStringLiteral("zweite ") + kInfoLineBreak);
}

TEST(AdresseTopic, RefreshPublishesTheCurrentAddress)
{
    AdresseTopic topic;
    EXPECT_EQ(topic.value(u"Name"), QString()) << "items exist before the first conversation";
    EXPECT_FALSE(topic.value(u"Unbekannt").has_value());

    AddressBook book;

    AddressView view{book};
    topic.refresh(view);   // no records: nothing to publish
    EXPECT_EQ(topic.value(u"Name"), QString());

    TAdresse albers;
    albers.set(fName, QStringLiteral("Albers"));
    TAdresse berger;
    berger.set(fName, QStringLiteral("Berger "));
    berger.set(fAnredeKopf, QStringLiteral("Frau"));
    berger.set(fAnrede, QStringLiteral("Liebe Frau Berger,"));
    const int a = book.append(albers);
    const int b = book.append(berger);
    view.listRecords({a, b});
    // Rows count from 0, so this is Berger, whose name was stored with a blank at the end and must
    // come out without it.
    view.setCurrentRow(1);
    topic.refresh(view);
    EXPECT_EQ(topic.value(u"name"), QStringLiteral("Berger"));
    EXPECT_EQ(topic.value(u"Anrede"), QStringLiteral("Frau"));
    EXPECT_EQ(topic.value(u"AnredeText"), QStringLiteral("Liebe Frau Berger,"));
    EXPECT_EQ(topic.value(u"Telefon1"), QString());

    // Values are taken when a conversation opens, not when records change.
    book.setField(b, fName, QStringLiteral("Neu"));
    EXPECT_EQ(topic.value(u"Name"), QStringLiteral("Berger"));

    // A category without entries: the address that was current last.
    view.setCurrentRecord(a);
    view.listRecords({});
    topic.refresh(view);
    EXPECT_EQ(topic.value(u"Name"), QStringLiteral("Albers"));

    // Now there is no address to fall back on, unlike the empty category above.
    book.clear();
    topic.refresh(view);
    EXPECT_EQ(topic.value(u"Name"), QStringLiteral("Albers")) << "empty record list: unchanged";
}
