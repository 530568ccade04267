/*
 * Turns an errno into a failed Outcome: ENOSPC gives "Disk voll", a blank line, then the path.
 */
#include "data/Outcome.h"

#include "data/FileIO.h"

Outcome Outcome::fileError(int cause, const QString &path)
{
    return failed(fileErrorText(cause, path), cause, path);
}
