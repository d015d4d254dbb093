#pragma once
// The base of every undo command of the editor. It adds nothing to QUndoCommand: it marks
// the program's own commands. Commands hold indexes and values only, never pointers to
// records, items or widgets (those are rebuilt between a push and a later undo), and reach
// the documents, the form and the window through the process-wide pointers.

#include <QUndoCommand>

class UC_Base : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;
};
