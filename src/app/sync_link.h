#pragma once

class QObject;
class StoreContainer;

// Joins the sync folder to the stores, which never call each other: the
// settings point it at its folder, this machine's history and achievements
// go into its own file, and the other machines' records go into the views of
// the history and the achievements. The window becoming active reads the
// folder again. Connections live as long as context.
void linkSync(StoreContainer &stores, QObject *context);
