#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TDataReader;

// The source texts of rows whose fate is not known yet (a batch on its way),
// kept in one buffer: holding a row copies its texts once and, once the
// buffer has grown to a batch, allocates nothing.
class TRowTexts {
public:
    // Forgets the rows and keeps the room they took.
    void Clear();
    // Keeps the texts of the reader's current row; returns the row's number among those kept.
    int Add(TDataReader &reader, int columns);
    // The texts of a row kept, one per column.
    QStringList Row(int row) const;

private:
    QString FText;
    // Where each kept value ends in FText, row after row.
    std::vector<qsizetype> FEnds;
    int FColumns = 0;
};
