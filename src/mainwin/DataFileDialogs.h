#pragma once

#include "data/DataFile.h"

class Dialogs;

// What loading and saving the data file ask and tell the user, through the
// dialog seam: the window hands these to DataFile.
namespace DataFileDialogs {

// The messages of a load or save, each in a box of its kind.
void showMessages(Dialogs &dialogs, const DataFile::Result &result);

// Yes/no questions of loading, with their help context.
DataFile::Ask loadQuestions(Dialogs &dialogs);

// Where a save goes when the file on disk is not the one the book holds:
// "Ja" (the first button) keeps that file and asks for another name,
// "Nein" writes over it where that is allowed, anything else saves nothing.
DataFile::AskTarget saveTarget(Dialogs &dialogs, const DataFile::Location &location);

} // namespace DataFileDialogs
