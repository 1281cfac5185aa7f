/*
 * Checks every nvk_*.ts file in NVK_TRANSLATIONS_DIR, reading its messages through
 * readTranslationFile. The first two tests get one data row per file from addFileRows: one runs
 * lupdate on a temporary copy so that the shipped file is never rewritten, and the other compares,
 * pattern by pattern, the sorted matches of each source with those of its translations. The
 * typography test reads only the French file and searches the text from visible() for patterns
 * that must not occur. Each test gathers every fault before it fails once, so a single run lists
 * them all.
 */
#include "translationfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The shipped translation files: every text of the current sources has a finished translation,
// and each translation keeps what the program relies on (placeholders, accelerators, markup, line
// breaks, file patterns). French texts follow French typography.
class TestTranslationFiles : public QObject {
    Q_OBJECT

    using Message = TranslationMessage;

    static QList<Message> read(const QString& path, QString* language = nullptr)
    {
        return readTranslationFile(path, language);
    }

    // Returns full paths of regular files only; a directory without any gives an empty list, which
    // addFileRows turns into a failure rather than a test with no rows.
    static QStringList translationFiles()
    {
        QStringList paths;
        const QDir dir(QStringLiteral(NVK_TRANSLATIONS_DIR));
        for (const QString& name : dir.entryList({QStringLiteral("nvk_*.ts")}, QDir::Files))
            paths << dir.filePath(name);
        return paths;
    }

    // The source is cut to 70 characters so that a long rich text still gives a one-line fault.
    static QString describe(const Message& m) { return m.context + QStringLiteral(": ") + m.source.left(70); }

    // Parts of a text whose loss or change breaks the program, sorted so that order may change.
    static QStringList matches(const QString& text, const QRegularExpression& pattern)
    {
        // Only capture group 1 is kept, so every pattern given here needs one. Sorting lets "%1 of
        // %2" become "%2 sur %1", since both give [%1, %2]. A count still differs: "%1 %1" against
        // "%1" fails.
        QStringList found;
        for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
            found << match.captured(1);
        found.sort();
        return found;
    }

    // The text a person reads: markup, entities and file patterns set aside.
    static QString visible(QString text)
    {
        // The entity becomes a real U+00A0 before the tags go, so the typography rules see the
        // no-break space it stands for.
        text.replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)));
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Removes a parenthesised group holding a '*', such as "(*.txt *.nvk)". The ";;" left
        // between filters is removed next, or ")" followed by ";" would count as punctuation
        // without its space.
        text.remove(QRegularExpression(QStringLiteral("\\([^()]*\\*[^()]*\\)")));
        text.remove(QStringLiteral(";;"));
        return text;
    }

    void addFileRows()
    {
        QTest::addColumn<QString>("path");
        const QStringList paths = translationFiles();
        QVERIFY2(!paths.isEmpty(), "no translation file in " NVK_TRANSLATIONS_DIR);
        for (const QString& path : paths)
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

private slots:
    void everySourceTextIsTranslated_data() { addFileRows(); }
    // lupdate brings a copy up to date with the sources as they are now: a text added or changed
    // without its translation shows up as unfinished.
    void everySourceTextIsTranslated()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QFileInfo(path).fileName());
        QVERIFY(QFile::copy(path, copy));
        // QFile::copy keeps the source's permissions, and lupdate must be able to write the copy
        // even when the shipped file is read-only.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // -no-obsolete drops texts no longer in the sources, so only current texts are judged;
        // -locations none writes no source references.
        lupdate.start(QStringLiteral(NVK_LUPDATE),
                      {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral(NVK_SOURCES_DIR), QStringLiteral("-ts"), copy});
        // Two minutes; waitForFinished returns false on a timeout.
        QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
        // With the channels merged, readAll returns lupdate's output and errors together as the
        // failure message.
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());

        QStringList untranslated;
        const QList<Message> messages = read(copy);
        QVERIFY(!messages.isEmpty());
        for (const Message& m : messages) {
            // A plural message has one translation per form; a single blank or whitespace-only
            // form marks the whole message.
            const bool empty =
                m.translations.isEmpty() || std::any_of(m.translations.begin(), m.translations.end(),
                                                        [](const QString& t) { return t.trimmed().isEmpty(); });
            // lupdate marks a text it added or whose source changed as unfinished.
            if (m.unfinished || empty)
                untranslated << describe(m);
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("%1 text(s) without a finished translation in %2 (run the "
                                           "update_translations target, then translate them):\n  %3")
                                .arg(untranslated.size())
                                .arg(QFileInfo(path).fileName(), untranslated.join(QStringLiteral("\n  ")))));
    }

    void translationsKeepWhatTheProgramUses_data() { addFileRows(); }
    void translationsKeepWhatTheProgramUses()
    {
        QFETCH(QString, path);
        // Each pattern is compared on its own, so one message can give several faults.
        const struct {
            const char* what;
            QRegularExpression pattern;
        } kept[] = {
            {"placeholders", QRegularExpression(QStringLiteral("(%L?[0-9]+|%n)"))},
            // One '&' before a character marks the accelerator; "&&" is a plain ampersand and
            // "&nbsp;" an entity of the rich texts.
            {"accelerators", QRegularExpression(QStringLiteral("(?<!&)(&)(?![&\\s]|[a-z]+;|#[0-9]+;)"))},
            {"markup", QRegularExpression(QStringLiteral("<(/?[a-zA-Z]+)"))},
            {"line breaks", QRegularExpression(QStringLiteral("(\\n)"))},
            {"file patterns", QRegularExpression(QStringLiteral("(\\*\\.[a-z*]+)"))},
            {"filter separators", QRegularExpression(QStringLiteral("(;;)"))},
        };
        QStringList faults;
        for (const Message& m : read(path)) {
            for (const QString& translation : m.translations) {
                // An empty translation is left to everySourceTextIsTranslated.
                if (translation.isEmpty())
                    continue;
                for (const auto& k : kept) {
                    // The accelerator capture is always "&", so only the count is compared and a
                    // translation may choose another letter. "Save && quit" and "&nbsp;" give
                    // none; "&File" gives one.
                    if (matches(m.source, k.pattern) != matches(translation, k.pattern))
                        faults << QStringLiteral("%1 differ: %2").arg(QLatin1String(k.what), describe(m));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // No-break spaces before the high punctuation and inside « », typographic apostrophes and
    // ellipses, no straight quotes.
    void frenchTypography()
    {
        const QString path = QStringLiteral(NVK_TRANSLATIONS_DIR "/nvk_fr.ts");
        QString language;
        const QList<Message> messages = read(path, &language);
        // The language attribute of the file must be French, or these rules would judge another
        // language.
        QVERIFY(language.startsWith(QLatin1String("fr")));
        const struct {
            const char* rule;
            // The colon rule needs a space or the end after it, so "10:30" is not reported. The
            // straight-quote rule sees the text without its tags, so quoted attributes pass.
            QRegularExpression pattern;
        } rules[] = {
            {"an ordinary space before : ; ? ! or \u00bb", QRegularExpression(QStringLiteral(" [:;?!\u00bb]"))},
            {"an ordinary space after \u00ab", QRegularExpression(QStringLiteral("\u00ab "))},
            {"no space before ; ? ! or :", QRegularExpression(QStringLiteral("[\\w)\u00bb][;?!]|\\w:(?=\\s|$)"),
                                                              QRegularExpression::UseUnicodePropertiesOption)},
            {"no space inside \u00ab \u00bb",
             QRegularExpression(QStringLiteral("\u00ab[^\u00a0\u202f]|[^\u00a0\u202f]\u00bb"))},
            {"a straight quote or apostrophe", QRegularExpression(QStringLiteral("[\"']"))},
            {"three dots instead of \u2026", QRegularExpression(QStringLiteral("\\.\\.\\."))},
        };
        QStringList faults;
        for (const Message& m : messages) {
            for (const QString& translation : m.translations) {
                const QString text = visible(translation);
                for (const auto& r : rules) {
                    // Only the first match of each rule in a translation is reported, with up to
                    // 20 characters before it in a 40-character excerpt.
                    const QRegularExpressionMatch match = r.pattern.match(text);
                    if (match.hasMatch())
                        faults << QStringLiteral("%1 in \"%2\" (%3)")
                                      .arg(QString::fromUtf8(r.rule),
                                           text.mid(std::max<qsizetype>(0, match.capturedStart() - 20), 40),
                                           describe(m));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
