#pragma once

class QString;

// The main window's status line (bbStatusDescr): operations write their completion text
// into it.
class StatusLine
{
public:
    virtual ~StatusLine() = default;
    virtual void setStatusDescr(const QString& text) = 0;
};
