#pragma once

#include "data/Address.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class AddressBook;
class IniFile;

// One field condition of a selection query.
struct QueryCondition {
    QString field;
    QString op;
    QString value;
};

// A selection query as stored: description, then up to three conditions
// joined by "AND" or "OR", every token ended by "|". There is no escape, so
// a "|" inside a value splits it.
struct SelectionQuery {
    QString description;
    QueryCondition conditions[3];
    QString conjunctions[2];

    static SelectionQuery parse(const QString &text);
};

namespace Selection {

// The two date pseudo-fields: creation and change time stamp.
QString createdField();  // "[Erfaßt]"
QString changedField();  // "[Geändert]"

// The field boxes of the query dialog: Name ... Info and the pseudo-fields.
QStringList queryFieldNames();
// The operators in the order the query dialog offers them.
QStringList operatorNames();

// Upper and lower case one character at a time with the simple mapping, so
// the length stays (and "ß" stays "ß", as the Windows locale mapping had it).
// The out forms reuse the buffer's memory.
QString upper(QStringView text);
void upperInto(QStringView text, QString &out);
QString lower(QStringView text);
void lowerInto(QStringView text, QString &out);
// The same of a value a record keeps as Windows-1252 bytes.
void upperInto(QByteArrayView cp1252, QString &out);
void lowerInto(QByteArrayView cp1252, QString &out);

// A text read as "dd.mm.yyyy": day, month, year separated by "."; a missing
// year is currentYear, one or two digits lie in its century. nullopt for
// anything else (time stamps included).
std::optional<QDate> readDate(QStringView text, int currentYear);

// A parsed query ready to test addresses: values upper-cased and comparison
// dates read once. Holds a scratch buffer, so one object serves one thread.
class QueryMatcher {
public:
    explicit QueryMatcher(const SelectionQuery &query,
                          int currentYear = QDate::currentDate().year());

    // "AND" binds before "OR" in every combination.
    bool matches(const TAdresse &address) const;
    // One condition alone (0..2).
    bool conditionMatches(int condition, const TAdresse &address) const;

    // How many conditions the conjunctions join (1..3).
    int conditionCount() const { return m_count; }

private:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains,
                    NotContains, Never };
    enum class Source { Field, Created, Changed };
    struct Condition {
        Source source = Source::Field;
        int field = -1;        // -1: unknown field, empty value
        bool dateField = false; // "[Erfaßt]"/"[Geändert]" exactly as spelled
        bool changedRule = false;
        Op op = Op::Never;
        QString value;         // upper-cased, date pseudo-fields as "yyyymmdd"
        std::optional<QDate> valueDate;
    };

    static Condition compile(const QueryCondition &c, int currentYear);

    Condition m_conditions[3];
    bool m_and[2] = {false, false}; // conjunction 1 and 2: AND (else OR)
    int m_count = 1;
    int m_currentYear;
    mutable QString m_scratch;
};

// Record indices of the live addresses the query selects, in record-list order.
std::vector<int> selectRecords(const AddressBook &book, const QString &queryText);

// The first stored selection (section "Filter", key order) whose description
// equals the name, both upper-cased; nullopt when none.
std::optional<QString> findStoredSelection(const IniFile &ini, const QString &name);

} // namespace Selection
