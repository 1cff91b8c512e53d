/*
 * Starts this same executable with one test function name and the given environment, with output
 * and errors merged. It counts a pass only on a normal exit with code 0 and a QTest PASS line for
 * that function.
 */
#include "support/child_test.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

bool runTestFunctionInChild(const QString &function, const QProcessEnvironment &env, QString *output)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    // After the one-minute limit the child is killed and waited for before its output is read.
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    *output = QString::fromUtf8(child.readAll());
    // Matches a line such as "PASS   : TestX::foo()", with the function name escaped.
    const QRegularExpression passed(QStringLiteral("^PASS   : \\w+::") + QRegularExpression::escape(function) + QStringLiteral("\\(\\)"),
                                    QRegularExpression::MultilineOption);
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && passed.match(*output).hasMatch();
}
