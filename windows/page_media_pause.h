#pragma once
// Pausing every video and sound of a page when the player takes its video, in the page's
// frames too, whatever their origin: a script of the program's own world in every frame
// pauses its document's media and passes the word on to the frames inside it.

class QWebEnginePage;

// Puts the script into every document page loads from now on.
void AllowPausingAllMedia(QWebEnginePage &page);
// Pauses the media of page's main document and of every frame in it.
void PauseAllMedia(QWebEnginePage &page);
