// Fuzz target of the single-instance channel's messages: any bytes, as
// they arrive from another process, are decoded frame by frame until one
// is refused or incomplete; each message re-encodes to a frame that
// decodes the same, a frame cut short is never taken for a message, and a
// handed-over picture and caller id are checked as the editor checks them.

#include "FuzzSupport.h"

#include "platform/InstanceFrame.h"
#include "settings/HandOver.h"

#include <cstddef>
#include <cstdint>

namespace {

bool Same(const ka::TInstanceMessageData& A, const ka::TInstanceMessageData& B)
{
    return A.Msg == B.Msg && A.WParam == B.WParam && A.Text == B.Text;
}

void CheckMessage(QByteArrayView Frame, const ka::TInstanceMessageData& Message)
{
    ka::TInstanceMessageData Again;
    qsizetype Used = 0;
    const QByteArray Encoded = ka::EncodeInstanceFrame(Message);
    if (ka::DecodeInstanceFrame(Encoded, Again, Used) != ka::TInstanceFrameRead::Message || Used != Encoded.size()
        || !Same(Again, Message))
        fuzz::Fault("a message does not decode from its own frame");
    for (const qsizetype Cut : {qsizetype(1), Frame.size() / 2, Frame.size() - 1})
        if (Cut > 0 && Cut < Frame.size()
            && ka::DecodeInstanceFrame(Frame.first(Cut), Again, Used) == ka::TInstanceFrameRead::Message)
            fuzz::Fault("a frame cut short was taken for a message");
    if (Message.Msg == ka::TInstanceMessage::HandOver) {
        (void)IsAcceptableHandOverPath(Message.Text);
        (void)ParseCallerId(Message.WParam);
    }
    (void)ParseCallerId(Message.Text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes = fuzz::Input(Data, Size);
    fuzz::CrashOnEscape("channel message", [&] {
        QByteArrayView Rest(Bytes);
        for (;;) {
            ka::TInstanceMessageData Message;
            qsizetype Used = 0;
            if (ka::DecodeInstanceFrame(Rest, Message, Used) != ka::TInstanceFrameRead::Message)
                break;
            if (Used <= 0 || Used > Rest.size())
                fuzz::Fault("a frame claims bytes it does not have");
            CheckMessage(Rest.first(Used), Message);
            Rest = Rest.sliced(Used);
        }
    });
    return 0;
}
