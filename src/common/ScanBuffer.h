#pragma once

#include <QString>

// The scanner's buffer as operations see it: the characters collected since the last code
// was taken (FScanBuffer) and the code the last Enter took (FLastCode).
class ScanBuffer
{
public:
    virtual ~ScanBuffer() = default;
    // Takes the buffer when it holds an item code (it begins with "7") and empties it;
    // otherwise leaves it as it is and returns an empty text.
    virtual QString takeItemCode() = 0;
    virtual QString lastCode() const = 0;
};

// Takes the codes completed by Enter in one scan control.
class ScanTarget
{
public:
    virtual ~ScanTarget() = default;
    virtual void codeScanned(const QString& code) = 0;
};
