#pragma once
// Exceptions shared by every folder. Index errors are std::out_of_range.

#include <stdexcept>
#include <string>

// A text read as a number or Boolean that is not one.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be read or written.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save that did not happen: the file that was meant (never a temporary
// name) and why, so that a window can say it in the user's language.
class EFileWriteError : public EInOutError {
public:
    enum class TReason {
        frSystem,           // the system refused: ErrorNumber, or Detail when it is 0
        frNotRegular,       // a folder, FIFO, socket or device is in the way
        frLinkNotToRegular, // a link that leads to no regular file
    };
    // FileName in UTF-8; What is the whole English message.
    EFileWriteError(std::string FileName, TReason Reason, int ErrorNumber, std::string Detail, const std::string& What)
        : EInOutError(What), FFileName(std::move(FileName)), FReason(Reason), FErrorNumber(ErrorNumber),
          FDetail(std::move(Detail))
    {
    }
    const std::string& FileName() const { return FFileName; }
    TReason Reason() const { return FReason; }
    int ErrorNumber() const { return FErrorNumber; }
    const std::string& Detail() const { return FDetail; }

private:
    std::string FFileName;
    TReason FReason;
    int FErrorNumber;
    std::string FDetail;
};
