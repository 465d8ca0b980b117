// Writes the text benchmark's pictures into a folder: NAME.png with
// NAME.txt (the truth) and, for the secret set, NAME.secrets (kind TAB text
// per line) and NAME.ordinary (words that must stay readable).

#include "bench/TextSamples.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

bool WriteText(const QString& FileName, const QString& Text)
{
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    File.write(Text.toUtf8() + '\n');
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: bench_text_samples FOLDER\n";
        return 2;
    }
    const QString Folder = QString::fromLocal8Bit(argv[1]) + u'/';
    std::vector<bench::TTextSample> Samples = bench::AccuracySamples();
    for (bench::TTextSample& Secret : bench::SecretSamples())
        Samples.push_back(std::move(Secret));
    for (const bench::TTextSample& Sample : Samples) {
        bool Ok = Sample.Picture.save(Folder + Sample.Name + u".png"_s) && WriteText(Folder + Sample.Name + u".txt"_s, Sample.Truth);
        if (!Sample.SecretKinds.isEmpty())
            Ok = Ok && WriteText(Folder + Sample.Name + u".secrets"_s, Sample.SecretKinds.join(u'\n'))
                 && WriteText(Folder + Sample.Name + u".ordinary"_s, Sample.Ordinary.join(u'\n'));
        if (!Ok) {
            QTextStream(stderr) << "cannot write " << Folder << Sample.Name << '\n';
            return 1;
        }
    }
    bench::CaptureRegionSample().save(Folder + u"region-1200x300.png"_s);
    return 0;
}
