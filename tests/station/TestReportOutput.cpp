/*
 * An empty test class: its program starts, runs no tests of its own and ends.
 */
#include <QtTest>
class TestReportOutput : public QObject
{
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestReportOutput)
#include "TestReportOutput.moc"
