#pragma once

#include <QProcessEnvironment>
#include <QString>

// Runs one test function of this test executable again in a child process
// with the given environment (for what only a fresh process can show). True
// when the child passed it; *output gets everything the child printed.
bool runTestFunctionInChild(const QString &function, const QProcessEnvironment &env, QString *output);
