#pragma once
// A failure of the database engine or of the file system: a number and a
// description, as the standard failure message shows them.
#include <QString>
#include <exception>

namespace plat {

struct Error : std::exception {
    Error(int number, QString description)
        : Number(number), Description(std::move(description)) {}
    const char* what() const noexcept override { return "plat::Error"; }

    int Number;
    QString Description;

    // The same failure, its description followed by one more sentence.
    Error Y(const QString& frase) const {
        return Error(Number, Description + (Description.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) +
                                 frase);
    }
};

// Numbers the callers tell apart.
enum ErrorNumber : int {
    ErrFileNotFound = 53,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrInputPastEnd = 62,
    ErrTableNotFound = 3078,
    ErrItemNotFound = 3265,
    ErrNoCurrentRecord = 3021,
};

}  // namespace plat
