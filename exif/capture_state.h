#pragma once

#include <QString>

namespace velto {

// Which of the five Exif-based columns no selected name asks for.
struct NotWantedFlags {
    bool Title = true;
    bool Date = true;
    bool Place = true;
    bool Model = true;
    bool Author = true;

    bool all() const { return Title && Date && Place && Model && Author; }
};

// The values captured from one photograph. The Exif-based texts carry their double quotes
// from the moment they are captured; a value never captured stays empty, without quotes.
struct CaptureState {
    explicit CaptureState(const NotWantedFlags& notWanted)
        : TitleDone(notWanted.Title), DateDone(notWanted.Date), LatitudeDone(notWanted.Place),
          LongitudeDone(notWanted.Place), ModelDone(notWanted.Model), AuthorDone(notWanted.Author),
          RecordFound(notWanted.all())
    {
    }

    QString TitleText;
    QString XpTitleText;  // XPTitle or XPComment, the title of last resort
    QString ModelText;
    QString DateText;
    QString AuthorText;
    QString LatitudeText;   // hemisphere word and latitude; once assembled, the whole place field
    QString LongitudeText;  // hemisphere word and longitude

    bool TitleDone;
    bool DateDone;
    bool LatitudeDone;
    bool LongitudeDone;
    bool ModelDone;
    bool AuthorDone;
    bool RecordFound;

    bool CoordinateRead = false;  // GPSLatitude or GPSLongitude was read
    bool PlaceAssembled = false;  // LatitudeText holds the whole place field

    bool allDone() const
    {
        return TitleDone && DateDone && ModelDone && AuthorDone && LatitudeDone && LongitudeDone && RecordFound;
    }
};

}  // namespace velto
