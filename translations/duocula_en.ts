<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>Autostereogram</name>
    <message>
        <source>Ein Autostereogramm von %1 × %2 Pixeln ist nicht möglich: jede Seite muss 1 bis %3 Pixel lang sein, das Bild darf höchstens %4 Pixel haben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Tiefenkarte hat %1 Werte statt %2 × %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Für ein Autostereogramm von %1 × %2 Pixeln reicht der Speicher nicht.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutostereogramDialog</name>
    <message>
        <source>Autostereogramm erzeugen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punktdichte:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefenbereich:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Alle (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG-Grafikdatei (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbole (*.ico)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erweiterte Metadateien (*.emf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadateien (*.wmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Interaction</name>
    <message>
        <source>Modus: Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus: Fusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus: Autostereogramm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus: Stereogramm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus: Keiner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>de</source>
        <extracomment>The code of the language this translation is in.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementPanel</name>
    <message>
        <source>0′ (auf dem Horopter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gekreuzt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ungekreuzt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0,0° (Fovea)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nasal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>temporal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergenz am Objektpunkt P:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergenz am Fixationspunkt F:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disparation von P:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild im linken Auge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild im rechten Auge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstand P von der Linsenlinie:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstand F von der Linsenlinie:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verschmolzen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verschiebung des Quadrats:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auf dem Bildschirm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disparation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ergibt eine Tiefe von:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Toleranz %1°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> gekreuzt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ungekreuzt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Zellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> vor dem Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> hinter dem Bild</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScaleDialog</name>
    <message>
        <source>Maßstab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Augenabstand (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betrachtungsabstand (cm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixelabstand (mm):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Anzeige: Bildbetrachter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzeige: Arbeitsfläche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbildungsebene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empirischer Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixationspunkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panumsches Areal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retinaprojektion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>theoretischer Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Vieth-Müller-Kreis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vollbild beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild Laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arbeitsfläche Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autostereogramm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereogramm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theoretischer Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empirischer Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Über</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hauptmenü</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateimenü</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beschriftung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E. Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T. Horopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projektion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Querdisparation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tour starten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vollbild an/aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Horopter Modus&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Fusions Modus&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Autostereogramm Modus&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Stereogramm Modus&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild &quot;einfrieren&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzeige umschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grafik laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grafik speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus: Keiner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maßstab …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spur speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaglyphe (rot/cyan)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusionshilfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autostereogramm erzeugen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autostereogramm speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontrastreich</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tour verkleinern / vergrößern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nochmal versuchen!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das ist leider die falsche Antwort :(</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Über Duocula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idee und Gestaltung: Duocula-Projekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programmierung: Duocula-Projekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tourtext: Duocula-Projekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weitere Informationen unter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duocula darf in Lehre und Studium frei genutzt und weitergegeben werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Bei Fragen bitte über</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kontaktieren.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>Augenabstand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betrachtungsabstand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixelabstand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der %1 muss eine Zahl zwischen %2 und %3 %4 sein; der bisherige Wert bleibt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
