#pragma once

#include "data/Address.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AddressBook;
class AddressView;

// The rules behind the edit dialog: the checks before it accepts, where the
// focus goes when a click on the detail panel opened it, the town lookup and
// how its boxes become a record.

namespace AddressInput {

// The box texts the acceptance checks look at, untrimmed.
struct AcceptTexts {
    QString kategorie;
    QString name;
    QString vorname;
    QString strasse;
    QString plz;
    QString ort;
    QString anredeText;
    QString email1;
    QString email2;
};

struct CheckOptions {
    bool complete = true;   // "Pruefung"/"FulAdress"
    bool duplicate = true;  // "Pruefung"/"Doublette"
    std::function<void()> beep;
};

QString missingCategoryText();
QString incompleteText();
QString similarText();
QString invalidEmailText();

// Record indices of the live addresses with exactly this name, first name
// and postcode, the current address (by ID) left out.
QList<int> similarRecords(const std::vector<TAdresse> &records, const QString &name,
                          const QString &vorname, const QString &plz,
                          std::optional<qint32> currentId);

// How the checks ask: goOn puts a yes/no question (true for yes), tell a
// message; the window decides how they look.
struct Asking {
    std::function<bool(const QString &question)> goOn;
    std::function<void(const QString &message)> tell;
};

// Runs the checks in order, asking on the way; true when the address may be
// accepted.
bool acceptable(const Asking &ask, const AcceptTexts &texts, const std::vector<TAdresse> &records,
                std::optional<qint32> currentId, const CheckOptions &options);

// Index of the box (texts in the form's order) to focus for the clicked
// line of the detail panel; -1 when none. A line of several words that no
// box holds tries its first word.
int focusTarget(const QStringList &boxTexts, const QString &hint);

// The town of the first address in the name list with this postcode and a
// town; empty when none.
QString townFor(const AddressView &view, const QString &plz);

// Box name (kind prefix and field name) with its text, in the form's order.
using BoxText = std::pair<QString, QString>;
// Every box into its field, trimmed; Info with its line breaks as markers;
// the picture path.
void writeRecord(const QList<BoxText> &boxes, const QString &infoText,
                 const QString &picturePath, TAdresse &record);

// "Internet_Liste" when the settings file has none.
QStringList defaultInternetList();

} // namespace AddressInput
