// Every file compiled into the program is dated at the source date (the last commit, or
// SOURCE_DATE_EPOCH), not at the date it had on the disk of the machine that built it:
// otherwise two builds of one commit differ in those bytes.
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Reproducible, everyEmbeddedFileIsDatedAtTheSourceDate)
{
#ifndef VENDRILY_SOURCE_DATE
    GTEST_FAIL() << "No source date was known when configuring: build from a commit or set SOURCE_DATE_EPOCH";
#else
    int files = 0;
    QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Qt's libraries bring resources of their own, dated from Qt's build.
        if (path.startsWith(":/qt-project.org/") || path.startsWith(":/qpdf/"))
            continue;
        ++files;
        EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), VENDRILY_SOURCE_DATE) << path.toStdString();
    }
    EXPECT_GT(files, 0);
#endif
}
