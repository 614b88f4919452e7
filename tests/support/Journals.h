// Journals as they may come from outside, written byte by byte.
#pragma once

#include <QByteArray>
#include <QString>

// Leaves a hot journal beside the table file that restores no page and names `superJournal` as the super-journal of
// its commit.
void PlantJournal(const QString& tableFile, const QByteArray& superJournal);
