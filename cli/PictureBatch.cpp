/*
 * Runs one job per input picture and writes each output into a folder under a name made from a
 * pattern. RunBatch first derives and checks every name, refusing the whole batch on a bad
 * pattern, an unwritable format or two inputs that map to one name, and then creates the folder.
 * Threads then share an atomic index. Each job writes errors into its own buffer, which is copied
 * to err under a lock. The result is the highest code any job returned, or 0.
 */
#include "cli/PictureBatch.h"

#include "cli/CommandOutput.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// The output's file name for In, or an empty text when the pattern makes
// no plain file name (a folder part, "." or "..").
QString OutputName(const QString& In, const QString& Pattern)
{
    QString name = Pattern;
    // Example: {name}.jpg with /a/photo.x.png gives photo.x.jpg, since completeBaseName drops only
    // the last extension.
    name.replace(u"{name}"_s, QFileInfo(In).completeBaseName());
    if (name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/') || name.contains(QChar(0)))
        return {};
    return name;
}

} // namespace

int RunBatch(const QStringList& Inputs, const QString& Folder, const QString& Pattern, const TBatchJob& Job,
             QTextStream& err)
{
    if (Inputs.isEmpty())
        return Fail(err, u"no input pictures"_s, UsageCode);
    const QDir folder(Folder);
    QStringList outputs;
    QHash<QString, QString> inputOf;
    for (const QString& in : Inputs) {
        const QString name = OutputName(in, Pattern);
        if (name.isEmpty())
            return Fail(err, u"--name \"%1\" makes no plain file name for \"%2\""_s.arg(Pattern, in), UsageCode);
        if (!ka::IsWritableFormat(ka::ImageFormatOf(name)))
            return Fail(err, u"--name \"%1\": the name must end in .bmp, .png, .jpg or .gif"_s.arg(Pattern), UsageCode);
        // Duplicate names are refused before any work starts, so inputs in one batch never
        // overwrite each other's output.
        if (const auto other = inputOf.constFind(name); other != inputOf.cend())
            return Fail(err, u"\"%1\" and \"%2\" would both be written to \"%3\"; use --name with other parts"_s.arg(
                                 *other, in, name),
                        UsageCode);
        inputOf.insert(name, in);
        outputs << folder.filePath(name);
    }
    if (!folder.exists() && !QDir().mkpath(Folder))
        return Fail(err, u"cannot create the folder \"%1\""_s.arg(Folder));

    // Each worker takes the next picture; pictures are independent, so two
    // cores make two at once.
    std::atomic<qsizetype> next{0};
    std::atomic<int> worst{0};
    std::mutex errLock;
    auto work = [&] {
        // Each next++ gives an index to exactly one thread, so each input runs once.
        for (qsizetype i = next++; i < Inputs.size(); i = next++) {
            QString lines;
            QTextStream jobErr(&lines);
            const int code = Job(Inputs[i], outputs[i], jobErr);
            jobErr.flush();
            if (code == 0)
                continue;
            int seen = worst.load();
            // Raises worst to code unless another thread already stored a higher value; a failed
            // exchange reloads seen and the loop tries again.
            while (code > seen && !worst.compare_exchange_weak(seen, code)) {
            }
            const std::lock_guard lock(errLock);
            err << lines;
            err.flush();
        }
    };
    // At least one worker, and never more workers than inputs; hardware_concurrency may return 0.
    const int workers = int(std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()), Inputs.size()));
    {
        // The jthreads join when this scope ends, so all jobs have finished before worst is read;
        // the calling thread works as well.
        std::vector<std::jthread> helpers;
        for (int i = 1; i < workers; ++i)
            helpers.emplace_back(work);
        work();
    }
    return worst.load();
}

} // namespace cli
