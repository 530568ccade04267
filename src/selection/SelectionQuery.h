#pragma once

#include <QString>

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
