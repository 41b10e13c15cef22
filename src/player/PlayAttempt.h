#pragma once

// What became of the latest start of a file. A file the player gives up on, by an error or by
// an end, before any of it has played cannot be played; once some of it has played, an error
// ends it like any other end, and what was watched keeps its place.
class PlayAttempt
{
public:
    void start()
    {
        played_ = false;
        unplayable_ = false;
    }
    void progressed() { played_ = true; }
    // The player ended the file by itself: at its end, or on an error.
    void ended()
    {
        if (!played_)
            unplayable_ = true;
    }
    bool unplayable() const { return unplayable_; }

private:
    bool played_ = false;
    bool unplayable_ = false;
};
