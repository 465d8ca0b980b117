// make_channel_corpus DIR: the seeds of the channel's fuzzing: the frame
// of every message the program sends, and two frames sent together.

#include "CorpusSupport.h"

#include "platform/InstanceFrame.h"

using namespace Qt::StringLiterals;

namespace {

fuzz::TSeeds Seeds()
{
    using ka::TInstanceMessage;
    const QByteArray Front = ka::EncodeInstanceFrame({TInstanceMessage::BringToFront, 1, {}});
    const QByteArray HandOver = ka::EncodeInstanceFrame({TInstanceMessage::HandOver, 2, u"/tmp/\u56fe a.png"_s});
    return {
        {u"front"_s, Front},
        {u"hand-over"_s, HandOver},
        {u"refresh"_s, ka::EncodeInstanceFrame({TInstanceMessage::Refresh, -1, {}})},
        {u"gallery"_s, ka::EncodeInstanceFrame({TInstanceMessage::ShowGallery, 0, {}})},
        {u"two"_s, HandOver + Front},
    };
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
