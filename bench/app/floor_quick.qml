import QtQuick

Rectangle {
    color: "#1f4e79"
}
