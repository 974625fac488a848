// All engine test classes in one executable.
#include <QtTest/QTest>

// Runs the five engine test runners in list order with the same arguments and returns the sum of
// their results, without stopping at a failure.
int runSignTests(int argc, char **argv);
int runPoolTests(int argc, char **argv);
int runEvaluationTests(int argc, char **argv);
int runChoiceTests(int argc, char **argv);
int runOpeningTests(int argc, char **argv);

int main(int argc, char **argv)
{
    int failed = 0;
    for (auto run : {runSignTests, runPoolTests, runEvaluationTests, runChoiceTests, runOpeningTests})
        failed += run(argc, argv);
    return failed;
}
