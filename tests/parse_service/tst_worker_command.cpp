// The worker runs under the interpreter the yt-dlp on the path names in its first line, not
// whichever python3 comes first on the path.

#include "parse_service/worker_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class WorkerCommandTests : public QObject {
    Q_OBJECT
private slots:
    void interpreterComesFromTheFirstLine_data()
    {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("before");  // arguments before the worker's own
        QTest::newRow("Debian's yt-dlp") << QByteArray("#!/usr/bin/python3") << "/usr/bin/python3" << QStringList();
        QTest::newRow("pipx venv") << QByteArray("#!/home/u/.local/pipx/venvs/yt-dlp/bin/python")
                                   << "/home/u/.local/pipx/venvs/yt-dlp/bin/python" << QStringList();
        QTest::newRow("env with one argument") << QByteArray("#! /usr/bin/env python3") << "/usr/bin/env"
                                               << QStringList{"python3"};
        QTest::newRow("rest of the line is one argument") << QByteArray("#!/usr/bin/python3\t-s -E")
                                                          << "/usr/bin/python3" << QStringList{"-s -E"};
    }
    void interpreterComesFromTheFirstLine()
    {
        QFETCH(QByteArray, firstLine);
        QFETCH(QString, program);
        QFETCH(QStringList, before);
        const QString ytDlp = MakeYtDlp(firstLine + "\nimport yt_dlp\n");
        WorkerCommand command;
        QString failure;
        QVERIFY2(FindWorkerCommand(m_script, &command, &failure), qPrintable(failure));
        QCOMPARE(command.program, program);
        QCOMPARE(command.arguments, before + QStringList({"-B", m_script, ytDlp}));
    }

    void unusableSetupsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("ytDlp");  // its text; empty: none on the path
        QTest::addColumn<bool>("scriptThere");
        QTest::addColumn<QString>("said");
        QTest::newRow("no yt-dlp") << QByteArray() << true << "yt-dlp is not on the path";
        QTest::newRow("no first line naming Python") << QByteArray("\x7f" "ELF binary") << true << "first line";
        QTest::newRow("worker script missing") << QByteArray("#!/usr/bin/python3\n") << false << "worker script";
    }
    void unusableSetupsSayWhy()
    {
        QFETCH(QByteArray, ytDlp);
        QFETCH(bool, scriptThere);
        QFETCH(QString, said);
        if (!ytDlp.isEmpty())
            MakeYtDlp(ytDlp);
        WorkerCommand command;
        QString failure;
        QVERIFY(!FindWorkerCommand(scriptThere ? m_script : m_dir.filePath("gone.py"), &command, &failure));
        QVERIFY2(failure.contains(said), qPrintable(failure));
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(m_dir.filePath("bin/yt-dlp"));
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", m_dir.filePath("bin").toLocal8Bit());
    }
    void cleanup() { qputenv("PATH", m_savedPath); }

    void initTestCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("bin"));
        QFile script(m_script);
        QVERIFY(script.open(QIODevice::WriteOnly));
    }

private:
    QString MakeYtDlp(const QByteArray &text)
    {
        const QString path = m_dir.filePath("bin/yt-dlp");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(text);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir m_dir;
    QString m_script = m_dir.filePath("worker.py");
    QByteArray m_savedPath;
};

QTEST_GUILESS_MAIN(WorkerCommandTests)
#include "tst_worker_command.moc"
