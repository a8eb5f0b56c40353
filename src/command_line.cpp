/*
 * Runs the program's windowless commands: exporting the learning record to a CSV file, or drawing
 * practice sheets into a PDF. runCommandLine first scans the raw arguments and returns no value
 * when none of them is a command option, before it has created any Qt object. Otherwise it creates
 * a Qt application, parses the options, rejects combinations that don't belong together and hands
 * over to exportRecord or printWorksheet. Both write their output file as the last step, once the
 * data has been read and checked. Results go to stdout and failures to stderr, and the returned
 * number tells a failed command from a mistyped one.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "record/record.h"
#include "sheets/worksheet.h"
#include "store/content_key.h"
#include "store/program_folder.h"
#include "store/record_store.h"
#include "store/sqlcipher_store.h"
#include "version.h"
#include "view/qt_metrics.h"
#include "view/worksheet_print.h"

namespace zorvel {

namespace {

// runCommandLine returns one of these three once a command option is present; printing the help or
// the version counts as done too.
constexpr int kDone = 0;
constexpr int kFailed = 1;   // the command could not be done; nothing was written
constexpr int kMisused = 2;  // the command line itself is wrong

// The options that make this run a command; anything else is left to the window.
constexpr std::string_view kCommandOptions[] = {
    "--export-record", "--child",  "--help",      "--help-all", "-h",     "-?",
    "--version",       "-v",       "--worksheet", "--copies",   "--seed", "--large",
    "--no-key",        "--output",
};

// A worksheet is drawn with fonts and a painter: that takes a QGuiApplication, which runs here
// on the offscreen platform, so no display is needed.
bool asksForWorksheet(int argc, char** argv) {
    // Starts at 1 to skip the program name. The raw arguments are scanned because the kind of
    // application object has to be chosen before the parser can run.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--worksheet" || arg.starts_with("--worksheet=")) return true;
    }
    return false;
}

// One match anywhere is enough, even beside arguments the parser will later refuse. An unknown
// option on its own matches nothing, so it doesn't make the run a command.
bool asksForCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        for (const std::string_view option : kCommandOptions) {
            if (arg == option) return true;
            // Accepts the joined form of long options: "--copies=3" matches "--copies" because the
            // next character is '='. "--copiesx" does not. The size test comes before the index,
            // so arg[option.size()] stays inside the text.
            if (option.starts_with("--") && arg.starts_with(option) && arg.size() > option.size() &&
                arg[option.size()] == '=')
                return true;
        }
    }
    return false;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes UTF-8 bytes and ends the line only if the text doesn't already end in a newline, as a
// multi-line help text may. Flushing each time keeps stdout and stderr messages in the order they
// were said.
void say(std::FILE* to, const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    if (!line.endsWith(QLatin1Char('\n'))) std::fputc('\n', to);
    std::fflush(to);
}

// Returns the code it was given so that a caller can report and leave in one statement. Without a
// code the failure counts as kFailed; mistakes in the options pass kMisused.
int fail(const QString& message, int code = kFailed) {
    say(stderr, QStringLiteral("Zorvel: ") + message);
    return code;
}

// Why a file can't be written there, in words for a parent; Qt's own reason is English and
// often just "Permission denied".
QString whyNotWritable(const QString& file, const QSaveFile& save) {
    // Meant to be called after an open, write or commit has failed. The tests run from the target
    // outwards, each assuming the one before it passed: the folder must exist before asking
    // whether it is a folder, and be one before asking whether it is writable. If none explains
    // the failure, Qt's own text is used.
    const QFileInfo target(file);
    if (target.isDir()) return QStringLiteral("那里是一个文件夹，而不是文件。");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) return QStringLiteral("文件夹“%1”不存在。").arg(folder.filePath());
    if (!folder.isDir()) return QStringLiteral("“%1”不是文件夹。").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("文件夹“%1”是只读的，没有写入权限。").arg(folder.filePath());
    return QStringLiteral("%1。").arg(save.errorString());
}

// Whether `file` is the record or one of SQLite's files beside it: writing over one of those
// would lose the record that is being exported.
bool isPartOfRecord(const QString& file, const std::string& record) {
    namespace fs = std::filesystem;
    const fs::path out(file.toStdString());
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ec;
        // Compares the files themselves, not the spelling of the paths, so a relative path or a
        // link to the record is caught as well. An output file that doesn't exist yet gives false
        // or an error, and both mean it is not part of the record.
        if (fs::equivalent(out, fs::path(record + suffix), ec) && !ec) return true;
    }
    return false;
}

// A null childName exports all children. The checks on the paths come before the store is opened,
// and the output file is touched only after the whole CSV text has been built in memory.
int exportRecord(const QString& file, const QString* childName) {
    const std::string path = defaultRecordPath();
    if (path.empty()) return fail(QStringLiteral("找不到用户的主文件夹，也就找不到学习记录。"));
    // Opening the store would start a new record; an export only reads one that is there.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing))
        return fail(QStringLiteral("还没有学习记录（“%1”不存在）。先在 Zorvel 里做几组题，再导出。")
                        .arg(fromUtf8(path)));
    if (isPartOfRecord(file, path))
        return fail(QStringLiteral("“%1”是学习记录本身，不能把导出的表格写在它上面。").arg(file));

    record::SystemClock clock;
    SqliteRecordStore store(path, clock);
    if (const record::StoreResult opened = store.openForReading(); !opened.ok)
        return fail(fromUtf8(opened.message));

    std::vector<record::Child> children = store.children();
    if (childName != nullptr) {
        std::string why;
        // The typed name goes through cleanName before the exact comparison below; an empty result
        // means the name was refused, with the reason in `why`.
        const std::string wanted = record::cleanName(childName->toStdString(), &why);
        if (wanted.empty())
            return fail(QStringLiteral("--child 的名字不对：%1").arg(fromUtf8(why)));
        std::erase_if(children, [&](const record::Child& c) { return c.name != wanted; });
        // The other children's names stay out of the message: it is about the one asked for.
        if (children.empty())
            return fail(QStringLiteral("学习记录里没有叫“%1”的孩子。名字要和 Zorvel 里显示的一样。")
                            .arg(fromUtf8(wanted)));
    }

    std::vector<record::ChildSets> exported;
    int childrenWithSets = 0, sets = 0, rows = 0;
    for (const record::Child& child : children) {
        std::vector<record::KeptSet> kept = store.sets(child.id);
        // The counts are taken before `kept` is moved away. A child without sets is still passed
        // to csvOf but not counted: children with 2, 0 and 1 sets are reported as 2 children and 3
        // sets.
        if (!kept.empty()) ++childrenWithSets;
        sets += static_cast<int>(kept.size());
        for (const record::KeptSet& s : kept) rows += static_cast<int>(s.rows.size());
        exported.push_back({child.name, std::move(kept)});
    }
    const std::string csv = record::csvOf(exported);

    // Written beside the target and renamed over it only when whole: a failed export leaves no
    // half file, and an earlier export of the same name stays as it was.
    QSaveFile save(file);
    if (!save.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("无法写入“%1”：%2").arg(file, whyNotWritable(file, save)));
    const auto size = static_cast<qint64>(csv.size());
    // A short write counts as a failure, and commit is then not reached, so QSaveFile drops its
    // temporary file when it is destroyed.
    if (save.write(csv.data(), size) != size || !save.commit())
        return fail(QStringLiteral("无法写入“%1”：%2").arg(file, whyNotWritable(file, save)));

    // Each arg call replaces the lowest-numbered marker still in the text. With the path filled in
    // last, a "%1" inside a file name is left as it is.
    say(stdout, QStringLiteral("已导出 %1 行（%2 个孩子，%3 组题）到“%4”。")
                    .arg(rows)
                    .arg(childrenWithSets)
                    .arg(sets)
                    .arg(file));
    return kDone;
}

// Option values as typed, not yet checked. An empty text means the option was not given, which is
// also how "--copies=" is read.
struct WorksheetOptions {
    QStringList topics;
    QString copies, seed, output;
    bool large = false, noKey = false;
};

// The topics whose names contain `text`, for a message about a name that is not quite right.
QStringList similarTopics(sheets::TopicDrawer& drawer, const std::string& text) {
    // Collects at most six different names. A topic name found in several categories is listed
    // once, and an empty text is skipped because it would be found in every name.
    QStringList out;
    for (const sheets::DrillTopic& t : drawer.topics())
        if (!text.empty() && t.topic.find(text) != std::string::npos && out.size() < 6 &&
            !out.contains(fromUtf8(t.topic)))
            out << fromUtf8(t.topic);
    return out;
}

// Options that can be judged on their own are checked first, before the content database is
// opened. Topic names need the loaded drawer, so they come after it.
int printWorksheet(const WorksheetOptions& options) {
    const QString tryHelp = QStringLiteral("用 --help 查看用法。");
    if (options.output.isEmpty())
        return fail(QStringLiteral("--worksheet 要和 --output FILE.pdf 一起用。") + tryHelp,
                    kMisused);
    bool ok = true;
    // Without --copies, `ok` keeps its initial true and one copy is made. toInt clears it for text
    // that isn't a whole number; copiesProblem then judges the range.
    const int copies = options.copies.isEmpty() ? 1 : options.copies.toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--copies 要跟一个整数（给的是“%1”）。").arg(options.copies),
                    kMisused);
    if (const std::string problem = sheets::copiesProblem(copies); !problem.empty())
        return fail(fromUtf8(problem), kMisused);
    // A number a parent can type back in to make the same sheets again.
    std::uint64_t seed = QRandomGenerator::global()->bounded(1, 1000000000);
    if (!options.seed.isEmpty()) {
        seed = options.seed.toULongLong(&ok);
        if (!ok || seed == 0)
            return fail(
                QStringLiteral("--seed 要跟一个正整数，就是纸上印的练习编号（给的是“%1”）。")
                    .arg(options.seed),
                kMisused);
    }

    const std::optional<std::string> folder = programFolder();
    if (!folder)
        return fail(QStringLiteral("找不到程序所在的文件夹，无法打开内容数据库 data.dll。"));
    SqlCipherOpener opener = contentOpener();
    const view::QtTextMetrics metrics;
    sheets::TopicDrawer drawer(opener, metrics, *folder, seed);
    // Topic lookups below rely on the loaded drawer, so a failed load ends the command here.
    if (const StartupResult started = drawer.load(); !started.ok)
        return fail(fromUtf8(started.message));

    std::vector<sheets::TopicCount> topics;
    for (const QString& argument : options.topics) {
        const sheets::TopicRequest request = sheets::parseTopicRequest(argument.toStdString());
        if (!request.error.empty())
            return fail(QStringLiteral("--worksheet %1：%2").arg(argument, fromUtf8(request.error)),
                        kMisused);
        // One name can match topics in several categories; an empty result is treated as a
        // mistyped option, not as a failed command.
        const std::vector<sheets::DrillTopic> found = sheets::findTopics(drawer, request.name);
        if (found.empty()) {
            QString message =
                QStringLiteral("没有叫“%1”的题目。题目名要和窗口左边的目录里写的完全一样")
                    .arg(fromUtf8(request.name));
            const QStringList similar = similarTopics(drawer, request.name);
            message += similar.isEmpty() ? QStringLiteral("，例如“20以内加法”。")
                                         : QStringLiteral("。名字相近的有：%1。")
                                               .arg(similar.join(QStringLiteral("、")));
            return fail(message, kMisused);
        }
        // An ambiguous name doesn't stop the run: the first match is used, and the rest, from
        // index 1, are named on stderr in the qualified form that selects them.
        if (found.size() > 1) {
            QStringList others;
            for (std::size_t k = 1; k < found.size(); ++k)
                others << QStringLiteral("“%1”").arg(fromUtf8(sheets::qualifiedName(found[k])));
            say(stderr,
                QStringLiteral("Zorvel: 好几个类别里都有“%1”，这里用的是“%2”；要别的，请写成 %3。")
                    .arg(fromUtf8(request.name), fromUtf8(sheets::qualifiedName(found[0])),
                         others.join(QStringLiteral("或"))));
        }
        // Topics keep the order of the --worksheet options, and one given twice is not merged.
        topics.push_back({found.front(), request.count});
    }

    std::string problem;
    // The variable hides the namespace of the same name, yet `sheets::` still resolves, since a
    // name before `::` is looked up only among namespaces and types.
    std::vector<sheets::Worksheet> sheets =
        sheets::drawCopies(drawer, topics, copies, seed, &problem);
    if (!problem.empty()) return fail(fromUtf8(problem));
    // The sheets are moved into the layout, so the page count in the final message has to come
    // from it.
    const view::SheetLayout layout(std::move(sheets),
                                   {.large = options.large, .key = !options.noKey});
    if (const QString why = view::writeSheetsPdf(layout, options.output); !why.isEmpty())
        return fail(why);
    // Copies are reported with consecutive numbers starting at the seed: seed 100 with 3 copies
    // gives 100 to 102, since 100 + 3 - 1 = 102.
    const QString numbers = copies == 1 ? QString::number(seed)
                                        : QStringLiteral("%1 到 %2")
                                              .arg(seed)
                                              .arg(seed + static_cast<std::uint64_t>(copies) - 1);
    say(stdout, QStringLiteral("已写入“%1”：%2 份，共 %3 页，练习编号 %4。")
                    .arg(options.output)
                    .arg(copies)
                    .arg(layout.pages().size())
                    .arg(numbers));
    return kDone;
}

}  // namespace

// argc is a reference because Qt's application object keeps referring to it and may change it
// while removing its own options. That object lives only until this function returns.
std::optional<int> runCommandLine(int& argc, char** argv) {
    if (!asksForCommand(argc, argv)) return std::nullopt;

    std::unique_ptr<QCoreApplication> app;
    if (asksForWorksheet(argc, argv)) {
        // Has to be set before the QGuiApplication is constructed, which is when Qt picks its
        // platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform's notes (no runtime folder, ...) are not for a parent's terminal.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) say(stderr, text);
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(fromUtf8(kProductName));
    QCoreApplication::setApplicationVersion(fromUtf8(kVersion));

    // A new option needs an entry in kCommandOptions as well; without it, a run using only that
    // option returns before reaching the parser.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zorvel：小学数学练习。不带选项启动时打开窗口；下面的选项不打开窗口。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportOption(
        QStringLiteral("export-record"),
        QStringLiteral("把学习记录导出为 CSV 表格（UTF-8，WPS 和 Excel 都能打开），每道题一行。"),
        QStringLiteral("FILE.csv"));
    const QCommandLineOption childOption(QStringLiteral("child"),
                                         QStringLiteral("只导出这个孩子的记录（默认：所有孩子）。"),
                                         QStringLiteral("NAME"));
    parser.addOption(exportOption);
    parser.addOption(childOption);
    const QCommandLineOption worksheetOption(
        QStringLiteral("worksheet"),
        QStringLiteral(
            "把这个题目的练习题印成 PDF 练习纸（题目名和窗口里的一样；几个类别里都有的名字"
            "写成“类别/题目”，例如“小数加法/一位数加一位数”；COUNT 是题数，1 到 500，"
            "默认 20）。可以给几次，每个题目一段。"),
        QStringLiteral("TOPIC[=COUNT]"));
    const QCommandLineOption copiesOption(
        QStringLiteral("copies"), QStringLiteral("印几份（1 到 60，默认 1），每份的题都不一样。"),
        QStringLiteral("N"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("练习编号（纸上页脚印的数）：同一个编号印出同样的题。"),
        QStringLiteral("S"));
    const QCommandLineOption largeOption(QStringLiteral("large"),
                                         QStringLiteral("大字：字和行距都放大到 1.5 倍。"));
    const QCommandLineOption noKeyOption(QStringLiteral("no-key"),
                                         QStringLiteral("不附答案（默认每份后面附答案页）。"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("练习纸写到这个 PDF 文件。"),
                                          QStringLiteral("FILE.pdf"));
    for (const QCommandLineOption& o :
         {worksheetOption, copiesOption, seedOption, largeOption, noKeyOption, outputOption})
        parser.addOption(o);

    const QString tryHelp = QStringLiteral("用 --help 查看用法。");
    // parse is used and not process, which would print its own message and end the program; this
    // way errors go through fail and return kMisused.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText() + QLatin1Char(' ') + tryHelp, kMisused);
    // --help-all is added by addHelpOption but is a separate option, so it is asked for by name.
    // Help wins over the version and over the combination checks below.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        say(stdout, parser.helpText());
        return kDone;
    }
    if (parser.isSet(version)) {
        say(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                        QCoreApplication::applicationVersion());
        return kDone;
    }
    // No command takes a bare argument: in "--worksheet A B", A is the option's value and B is
    // refused here.
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return fail(
            QStringLiteral("不认识的参数：%1。").arg(extra.join(QLatin1Char(' '))) + tryHelp,
            kMisused);
    const bool worksheetOnly = parser.isSet(copiesOption) || parser.isSet(seedOption) ||
                               parser.isSet(largeOption) || parser.isSet(noKeyOption) ||
                               parser.isSet(outputOption);
    if (parser.isSet(worksheetOption)) {
        if (parser.isSet(exportOption) || parser.isSet(childOption))
            return fail(QStringLiteral("--worksheet 和 --export-record 不能一起用。") + tryHelp,
                        kMisused);
        // value() gives only the last of repeated values, so repeats are refused rather than
        // silently dropped. --worksheet is left out of the list because each use adds a topic.
        for (const QCommandLineOption& o : {copiesOption, seedOption, outputOption})
            if (parser.values(o).size() > 1)
                return fail(QStringLiteral("每个选项只能给一次。") + tryHelp, kMisused);
        return printWorksheet({.topics = parser.values(worksheetOption),
                               .copies = parser.value(copiesOption),
                               .seed = parser.value(seedOption),
                               .output = parser.value(outputOption),
                               .large = parser.isSet(largeOption),
                               .noKey = parser.isSet(noKeyOption)});
    }
    if (worksheetOnly)
        return fail(
            QStringLiteral("--copies、--seed、--large、--no-key 和 --output 只能和 --worksheet "
                           "一起用。") +
                tryHelp,
            kMisused);
    // The branches above have dealt with the other commands and options, which leaves --child
    // without an export.
    if (!parser.isSet(exportOption))
        return fail(QStringLiteral("--child 只能和 --export-record 一起用。") + tryHelp, kMisused);
    if (parser.values(exportOption).size() > 1 || parser.values(childOption).size() > 1)
        return fail(QStringLiteral("每个选项只能给一次。") + tryHelp, kMisused);

    // The parser itself reports a missing value, but "--export-record=" gets through with an empty
    // one.
    if (parser.value(exportOption).isEmpty())
        return fail(QStringLiteral("--export-record 要跟一个文件名。") + tryHelp, kMisused);

    const QString child = parser.value(childOption);
    // The pointer separates a missing --child, which means all children, from an empty name, which
    // goes on to cleanName. `child` is a local that outlives the call.
    return exportRecord(parser.value(exportOption), parser.isSet(childOption) ? &child : nullptr);
}

}  // namespace zorvel
